#pragma once
// The primary ad network's entry point.
//
// Device profile (see sdk/README.md for the whole list):
//   "network"                     reachable or not (engine key); loads that
//                                 complete offline fail with a network error
//   "ads.init.fail"               true: initialisation reports no status (default false)
//   "ads.init.latencyFrames"      frames until initialisation completes (default 10)
//   "ads.<kind>.fill"             0..1 or true/false: share of loads that fill (default 1)
//   "ads.<kind>.latencyFrames"    frames until a load completes (default 30)
//   "ads.<kind>.durationSeconds"  how long a full-screen ad stays up (defaults per kind)
//   "ads.<kind>.showFail"         true: showing fails to open (default false)
//   "ads.<kind>.paidMicros"       value of the paid event, in micros (default 1000)
//   "ads.currency"                currency of paid events (default "USD")
//   "ads.<kind>.rewardType", "ads.<kind>.rewardAmount"  what rewarded kinds grant
//                                 (default "coins", 1)
//   "app.foreground"              false / true: the app goes to the background /
//                                 foreground (app-state notifications)
// <kind> is banner, interstitial, rewarded, rewardedInterstitial or appOpen.
//
// Every handler (load results, ad events, rewards, initialisation) is
// delivered on the SDK's worker thread unless SetRaiseAdEventsOnMainThread
// (true) was called; then on the main thread at the SDK dispatch point.
// Calls and results appear on the "ad" event channel.

#include <functional>

#include "sdk/ads/AdTypes.hpp"

namespace sdk::ads {

class MobileAds {
 public:
  // The status is absent when initialisation failed.
  using InitDone = std::function<void(const InitializationStatus*)>;

  static void Initialize(InitDone onDone);
  static bool IsInitialized();
  static void SetRaiseAdEventsOnMainThread(bool mainThread);
  static void SetiOSAppPauseOnBackground(bool pause);
  static void SetRequestConfiguration(RequestConfiguration configuration);
  static const RequestConfiguration& GetRequestConfiguration();
};

}  // namespace sdk::ads
