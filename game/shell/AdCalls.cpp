/*
 * Looks the manager up anew on every request, so no pointer outlives it between calls; the two
 * banner functions are mirror images, keeping slots 1 and 2 exclusive.
 */
#include "game/shell/AdCalls.hpp"

#include "game/services/YOTAds_Manager.hpp"

YOTAds_Manager* Ads() {
  return YOTAds_Manager::YotInstance.get();
}

void ShowLargeBanner() {
  if (YOTAds_Manager* ads = Ads()) {
    ads->ShowBanner(1);
    ads->HideBanner(2);
  }
}

void ShowSmallBanner() {
  if (YOTAds_Manager* ads = Ads()) {
    ads->HideBanner(1);
    ads->ShowBanner(2);
  }
}

void RequestInterstitial() {
  if (YOTAds_Manager* ads = Ads()) ads->Yot_show_All_InterstialAdCall();
}

void RequestAppOpenAd() {
  if (YOTAds_Manager* ads = Ads()) ads->Yot_ShowAppOpnAds();
}
