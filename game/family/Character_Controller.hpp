#pragma once
// The mother of the family gameplay scene (and the other playable rigs). The
// level controller writes her objective line and shows her cooking button;
// her trigger routing and cooking come with the story.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

class Character_Controller : public engine::Behaviour {
  HOMEDAY_COMPONENT(Character_Controller)
 public:
  static engine::Ref<Character_Controller> instance;

  engine::Ref<engine::Text> NextObjective;
  engine::Ref<engine::GameObject> CookingBtn;
  engine::Ref<engine::GameObject> DoorButton;  // shown and hidden by the doors

  void reflect(engine::Visitor& v) override;
  void Awake() override;
};
