#pragma once
// The menus' requests to the ad manager. Each is skipped when there is no
// manager (YOTAds_Manager::YotInstance is empty), so the menus work without it.

class YOTAds_Manager;

// The live ad manager, or null.
YOTAds_Manager* Ads();

// The large banner: slot 1 shown, slot 2 hidden.
void ShowLargeBanner();
// The small banner: slot 1 hidden, slot 2 shown.
void ShowSmallBanner();
void RequestInterstitial();
void RequestAppOpenAd();
