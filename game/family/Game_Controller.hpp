#pragma once
// The family-mode level controller. Declared here with its class-wide fields
// and the rating panels the menu shell works on; its level logic belongs to
// the family gameplay.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class Game_Controller : public engine::Behaviour {
  HOMEDAY_COMPONENT(Game_Controller)
 public:
  static engine::Ref<Game_Controller> instance;
  static bool isfailed;
  static bool isCarActive;

  engine::Ref<engine::GameObject> CompletedPanel;
  engine::Ref<engine::GameObject> RateusPanel;
  engine::Ref<engine::GameObject> AlertPanel;

  void reflect(engine::Visitor& v) override;
};
