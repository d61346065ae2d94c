#pragma once
// The mother of the family gameplay scene. Declared here with its class-wide
// field; its behaviour belongs to the family gameplay.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Character_Controller : public engine::Behaviour {
  HOMEDAY_COMPONENT(Character_Controller)
 public:
  static engine::Ref<Character_Controller> instance;
};
