/*
 * Passes requests on to whichever manager Ads() returns at that moment; the pointer is fetched and
 * tested on each call and not kept.
 */
#include "game/family/FamilyAds.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "game/shell/AdCalls.hpp"

namespace family_ads {

void RequestReview() {
  if (YOTAds_Manager* ads = Ads()) ads->Yot_RateUs_Call();
}

void RequestRewardedInterstitial() {
  if (YOTAds_Manager* ads = Ads()) ads->ShowRewardedInterstitialAdmob_Ad();
}

void ReportLevel(void (YOTAds_Manager::*report)(int), int level) {
  YOTAds_Manager* ads = Ads();
  if (!ads) return;
  // A std::exception ends here as a log line, so the caller's flow carries on.
  try {
    (ads->*report)(level);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("level analytics failed: ") + e.what());
  }
}

}  // namespace family_ads
