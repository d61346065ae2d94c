#pragma once
// An alternative pair of mode entries that load the "LevelSelection" scene
// behind the loading panel instead of switching panels.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class ModeSelection : public engine::Behaviour {
  HOMEDAY_COMPONENT(ModeSelection)
 public:
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::Image> loadingimg;
  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Text> loadingText;

  void reflect(engine::Visitor& v) override;

  void FamilyMode();
  void KaploShotArenaMode();
  void ShowAdsFamily();
  void ShowAdsKaploArena();
  engine::Sequence LoadingPanelAs(std::string GamePlaySceneName);
};
