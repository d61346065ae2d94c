/*
 * Runs the second splash screen: a one-time timer set in Start leads to a single call that starts
 * the scene load as a sequence and then requests the ad. The widgets set in the scene are passed
 * on to the loading sequence shared with SplashLoading.
 */
#include "game/shell/SplashScreen.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AdRequests.hpp"
#include "game/core/LoadingPanel.hpp"

void SplashScreen::reflect(engine::Visitor& v) {
  v.field("loadingimg", loadingimg);
  v.field("loadingSlider", loadingSlider);
  v.field("loadingText", loadingText);
  v.op("ShowAppOpnAd", this, &SplashScreen::ShowAppOpnAd);
}

void SplashScreen::Start() {
  Schedule("ShowAppOpnAd", 5.f, [this] { ShowAppOpnAd(); });
}

// The ad is asked for after the load has begun; the load does not wait for it.
void SplashScreen::ShowAppOpnAd() {
  StartSequence("LoadingPanelAs", LoadingPanelAs("MainMenu"));
  ads::RequestAppOpenAd();
}

engine::Sequence SplashScreen::LoadingPanelAs(std::string GamePlaySceneName) {
  // A plain function, not a coroutine: it hands back the shared function's sequence, set up with
  // this screen's own options.
  return LoadingPanelSequence(std::move(GamePlaySceneName), kSplashScreenLoading,
                              {loadingimg, loadingSlider, loadingText});
}
