#pragma once
// The start scene's component: after 5 s it asks for an app-open ad and loads
// "TestAdsbyovu", showing the progress on its slider.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Slider;
}

class SplashLoading : public engine::Behaviour {
  HOMEDAY_COMPONENT(SplashLoading)
 public:
  engine::Ref<engine::Slider> Slider;

  void reflect(engine::Visitor& v) override;
  void Start() override;

  void LoadMain();

 private:
  engine::Sequence LoadScene(std::string sceneName);
};
