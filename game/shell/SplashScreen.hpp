#pragma once
// The "TestAdsbyovu" scene's component: after 5 s it loads "MainMenu" behind
// the loading panel and asks for an app-open ad on the way.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class SplashScreen : public engine::Behaviour {
  HOMEDAY_COMPONENT(SplashScreen)
 public:
  engine::Ref<engine::Image> loadingimg;
  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Text> loadingText;

  void reflect(engine::Visitor& v) override;
  void Start() override;

  void ShowAppOpnAd();

 private:
  engine::Sequence LoadingPanelAs(std::string GamePlaySceneName);
};
