#pragma once
// The requests the game's modules make of the ad manager: banners,
// interstitials, app-open ads, rewarded videos, the review prompt, sharing and
// the level analytics. The ad manager registers itself as the one
// implementation when it wakes; while none is registered (a scene played on
// its own, a test) every request is skipped and the caller goes on.
//
// A rewarded video's reward is announced with RewardGranted(purpose), the
// purpose the caller stored under "WatchVideoKey" before asking for the video;
// the panels that follow a reward listen for it.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Signal.hpp"

class AdRequests {
 public:
  virtual ~AdRequests() = default;

  virtual void ShowBanner(int index) = 0;
  virtual void HideBanner(int index) = 0;
  virtual void Yot_show_All_InterstialAdCall() = 0;
  virtual void Yot_ShowAppOpnAds() = 0;
  virtual void ShowRewardedAd_Admob() = 0;
  virtual void ShowRewardedInterstitialAdmob_Ad() = 0;
  virtual void Yot_RateUs_Call() = 0;
  virtual void Yot_ShareGame_Call() = 0;
  virtual void LevelStartAnalytics(int level) = 0;
  virtual void LevelCompleteAnalytics(int level) = 0;
  virtual void LevelFailAnalytics(int level) = 0;
  // The game's page in the app store.
  virtual std::string StoreLink() const = 0;
  // An interstitial is on its way (its "loading" notice is up) or on the screen.
  virtual bool InterstitialShowing() const = 0;

  // `manager` must implement AdRequests; it stays registered until it is
  // destroyed or withdraws.
  static void Register(engine::Behaviour& manager);
  static void Withdraw(const engine::Behaviour& manager);
  // The registered implementation, or null.
  static AdRequests* Current();

  static engine::Signal<const std::string&>& RewardGranted();
};

// The requests as the callers make them; each is skipped without a manager.
namespace ads {

// Large banner shown: slot 1 shown, slot 2 hidden.
void ShowLargeBanner();
// Small banner shown: slot 1 hidden, slot 2 shown.
void ShowSmallBanner();
void RequestInterstitial();
void RequestAppOpenAd();
void RequestRewardedVideo();
void RequestRewardedInterstitial();
void RequestReview();
void ShareGame();
// An interstitial is coming up or on the screen (false without a manager).
bool InterstitialShowing();
// `link` when a scene sets one, else the ad manager's one store address ("" without a manager).
std::string StorePageOr(const std::string& link);

// The level analytics; a failure they raise is caught and logged, never passed on.
void ReportLevelStart(int level);
void ReportLevelComplete(int level);
void ReportLevelFail(int level);

}  // namespace ads
