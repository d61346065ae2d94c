#pragma once
// The family level's requests to the ad manager that the menus do not make:
// the review prompt, the rewarded interstitial of the skip offer and the level
// analytics. Each is skipped when there is no ad manager.

class YOTAds_Manager;

namespace family_ads {

void RequestReview();
void RequestRewardedInterstitial();
// One of the manager's level analytics reports; a failure it raises is caught and ignored.
void ReportLevel(void (YOTAds_Manager::*report)(int), int level);

}  // namespace family_ads
