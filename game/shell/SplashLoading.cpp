/*
 * Runs the first splash screen from a one-time timer, which starts the scene load as a sequence
 * and then turns to the ad.
 */
#include "game/shell/SplashLoading.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/AdRequests.hpp"
#include "game/core/LoadingPanel.hpp"

void SplashLoading::reflect(engine::Visitor& v) {
  v.field("Slider", Slider);
  v.op("LoadMain", this, &SplashLoading::LoadMain);
}

void SplashLoading::Start() {
  Schedule("LoadMain", 5.f, [this] { LoadMain(); });
}

void SplashLoading::LoadMain() {
  StartSequence("LoadScene", LoadScene("TestAdsbyovu"));
  // The load is already under way here, so without a current AdRequests just the ad request and
  // its log line are skipped.
  if (AdRequests::Current()) {
    ads::RequestAppOpenAd();
    engine::Log::Info("AppOpenAds Call");
  }
}

engine::Sequence SplashLoading::LoadScene(std::string sceneName) {
  // This screen has a slider but no image or text, so those two places stay null.
  return LoadingPanelSequence(std::move(sceneName), kSplashLoading, {nullptr, Slider, nullptr});
}
