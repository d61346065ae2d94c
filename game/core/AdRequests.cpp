/*
 * Keeps one reference to a behaviour and reaches its AdRequests side by a cast at each use, so the
 * functions here hold no manager pointer between requests. The requests in ads that return nothing
 * go through WithManager, which does nothing when Current gives null; the two that return a value
 * call Current themselves and supply their own fallback.
 */
#include "game/core/AdRequests.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"

namespace {

// Built on the first call, so a registration made during static initialisation also finds it
// ready.
engine::Ref<engine::Behaviour>& registered() {
  static engine::Ref<engine::Behaviour> manager;
  return manager;
}

template <class F>
void WithManager(F&& request) {
  if (AdRequests* manager = AdRequests::Current()) request(*manager);
}

// The call through the member pointer is virtual, so the registered manager's own override runs.
void Report(void (AdRequests::*report)(int), int level) {
  WithManager([&](AdRequests& manager) {
    try {
      (manager.*report)(level);
    } catch (const std::exception& e) {
      engine::Log::Info(std::string("level analytics failed: ") + e.what());
    }
  });
}

}  // namespace

void AdRequests::Register(engine::Behaviour& manager) {
  // Checked before the assignment, so a refused manager leaves the earlier registration in place.
  if (!dynamic_cast<AdRequests*>(&manager))
    throw std::logic_error("AdRequests::Register: the manager does not take ad requests");
  registered() = &manager;
}

void AdRequests::Withdraw(const engine::Behaviour& manager) {
  // If B has registered after A, a late withdrawal by A matches nothing and B stays.
  if (registered().get() == &manager) registered() = nullptr;
}

AdRequests* AdRequests::Current() {
  return dynamic_cast<AdRequests*>(registered().get());
}

engine::Signal<const std::string&>& AdRequests::RewardGranted() {
  static engine::Signal<const std::string&> signal;
  return signal;
}

namespace ads {

void ShowLargeBanner() {
  WithManager([](AdRequests& m) {
    m.ShowBanner(1);
    m.HideBanner(2);
  });
}

void ShowSmallBanner() {
  WithManager([](AdRequests& m) {
    m.HideBanner(1);
    m.ShowBanner(2);
  });
}

void RequestInterstitial() {
  WithManager([](AdRequests& m) { m.Yot_show_All_InterstialAdCall(); });
}
void RequestAppOpenAd() {
  WithManager([](AdRequests& m) { m.Yot_ShowAppOpnAds(); });
}
void RequestRewardedVideo() {
  WithManager([](AdRequests& m) { m.ShowRewardedAd_Admob(); });
}
void RequestRewardedInterstitial() {
  WithManager([](AdRequests& m) { m.ShowRewardedInterstitialAdmob_Ad(); });
}
void RequestReview() {
  WithManager([](AdRequests& m) { m.Yot_RateUs_Call(); });
}
bool InterstitialShowing() {
  const AdRequests* manager = AdRequests::Current();
  return manager && manager->InterstitialShowing();
}

std::string StorePageOr(const std::string& link) {
  // A scene's own link wins without the manager being looked up.
  if (!link.empty()) return link;
  const AdRequests* manager = AdRequests::Current();
  return manager ? manager->StoreLink() : std::string();
}

void ShareGame() {
  WithManager([](AdRequests& m) { m.Yot_ShareGame_Call(); });
}

void ReportLevelStart(int level) {
  Report(&AdRequests::LevelStartAnalytics, level);
}
void ReportLevelComplete(int level) {
  Report(&AdRequests::LevelCompleteAnalytics, level);
}
void ReportLevelFail(int level) {
  Report(&AdRequests::LevelFailAnalytics, level);
}

}  // namespace ads
