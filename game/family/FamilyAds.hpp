#pragma once
// The family level's requests to the ad manager that the menus do not make:
// the review prompt, the rewarded interstitial of the skip offer and the level
// analytics. Each is skipped when there is no ad manager. They reach the
// manager through its listed operations, so a manager without one of them
// logs a warning and the level goes on.

#include <string>

namespace family_ads {

void RequestReview();
void RequestRewardedInterstitial();
// "LevelStartAnalytics", "LevelCompleteAnalytics" or "LevelFailAnalytics";
// a failure raised by the analytics call is caught and ignored.
void ReportLevel(const std::string& operation, int level);

}  // namespace family_ads
