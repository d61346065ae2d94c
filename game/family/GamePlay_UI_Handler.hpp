#pragma once
// Companion of the family gameplay scene's HUD; it only publishes itself.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class GamePlay_UI_Handler : public engine::Behaviour {
  HOMEDAY_COMPONENT(GamePlay_UI_Handler)
 public:
  static engine::Ref<GamePlay_UI_Handler> instance;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
};
