#pragma once
// Switches on the first navigation marker of the HUD when the mother walks in.

#include "engine/core/Component.hpp"

class hudckon : public engine::Behaviour {
  HOMEDAY_COMPONENT(hudckon)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
