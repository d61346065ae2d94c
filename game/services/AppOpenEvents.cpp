/*
 * Stateless helpers: the ad and its expiry time stay with the calling component. Each event
 * handler copies what it needs and posts its work to the main thread, so logging and reloading
 * happen there whichever thread raised the event. Closing and failing to open both end in the
 * caller's reload.
 */
#include "game/services/AppOpenEvents.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/services/AdText.hpp"
#include "game/services/MainThread.hpp"

namespace services {

namespace {

// Only the pointer is captured, so the text must outlive the ad's handlers, as the string literals
// passed below do.
std::function<void()> Logs(const char* text) {
  return [text] { OnMainThread([text] { engine::Log::Info(text); }); };
}

}  // namespace

void ListenToAppOpenEvents(sdk::ads::AppOpenAd& ad, std::function<void()> reload) {
  ad.OnAdPaid.add([](const sdk::ads::AdValue& v) {
    OnMainThread(
        [v] { engine::Log::Info(PaidText("App open ad paid {0} {1}.", v.Value, v.CurrencyCode)); });
  });
  ad.OnAdImpressionRecorded.add(Logs("App open ad recorded an impression."));
  ad.OnAdClicked.add(Logs("App open ad was clicked."));
  ad.OnAdFullScreenContentOpened.add(Logs("App open ad full screen content opened."));
  // The callback is captured by value because this handler runs long after the registering call
  // has returned.
  ad.OnAdFullScreenContentClosed.add([reload] {
    OnMainThread([reload] {
      engine::Log::Info("App open ad full screen content closed.");
      reload();
    });
  });
  ad.OnAdFullScreenContentFailed.add([reload](const sdk::ads::AdError& error) {
    OnMainThread([reload, error] {
      engine::Log::Error("App open ad failed to open full screen content with error : " +
                         error.ToString());
      reload();
    });
  });
}

// True means that Show was called, not that the ad opened; a failure to open arrives later through
// the ad's failed event.
bool ShowHeldAppOpenAd(const std::shared_ptr<sdk::ads::AppOpenAd>& ad) {
  if (ad && ad->CanShowAd()) {
    engine::Log::Info("Showing app open ad.");
    ad->Show();
    return true;
  }
  engine::Log::Error("App open ad is not ready yet.");
  return false;
}

// The comparison is strict, so an ad whose expireTime is 14500 is already stale when the clock
// reads exactly 14500.
bool AppOpenAdAvailable(const std::shared_ptr<sdk::ads::AppOpenAd>& ad, double expireTime) {
  return ad && ad->CanShowAd() && AppOpenClock() < expireTime;
}

// Readings count from start-up, so an expiry time has meaning only within the run that computed
// it.
double AppOpenClock() {
  return engine::Time::realtimeSinceStartup();
}

}  // namespace services
