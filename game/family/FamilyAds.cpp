#include "game/family/FamilyAds.hpp"

#include <exception>
#include <vector>

#include "engine/core/Binding.hpp"
#include "engine/core/Log.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "game/shell/AdCalls.hpp"

namespace family_ads {

namespace {

void Call(const std::string& operation, const std::vector<engine::Json>& args) {
  YOTAds_Manager* ads = Ads();
  if (!ads) return;
  if (!engine::CallOperation(*ads, operation, args))
    engine::Log::Warning("the ad manager has no operation " + operation + "; request skipped");
}

}  // namespace

void RequestReview() {
  Call("Yot_RateUs_Call", {});
}

void RequestRewardedInterstitial() {
  Call("ShowRewardedInterstitialAdmob_Ad", {});
}

void ReportLevel(const std::string& operation, int level) {
  try {
    Call(operation, {level});
  } catch (const std::exception& e) {
    engine::Log::Info(operation + " failed: " + e.what());
  }
}

}  // namespace family_ads
