#pragma once
// What both app-open components do with a held ad: show it, tell whether it
// is fresh, log each of its events and load a fresh ad once it has closed or
// failed to open.

#include <functional>
#include <memory>

#include "sdk/ads/FullScreenAd.hpp"

namespace services {

// `reload` runs on the main thread; it is expected to do nothing once its
// component is gone.
void ListenToAppOpenEvents(sdk::ads::AppOpenAd& ad, std::function<void()> reload);

// Shows `ad` when it is held and can be shown (true); otherwise says it is not ready.
bool ShowHeldAppOpenAd(const std::shared_ptr<sdk::ads::AppOpenAd>& ad);
// Held, showable and not past `expireTime` on the clock below.
bool AppOpenAdAvailable(const std::shared_ptr<sdk::ads::AppOpenAd>& ad, double expireTime);

// The device clock an ad's useful life is measured on: real seconds since
// start-up (simulated in headless runs, so they repeat exactly).
double AppOpenClock();

}  // namespace services
