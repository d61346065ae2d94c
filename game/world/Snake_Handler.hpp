#pragma once
// The snake's body: it notes each blow of the cane in the log. The fight
// itself (attacks, health bar) is the level controller's.

#include "engine/core/Component.hpp"

class Snake_Handler : public engine::Behaviour {
  HOMEDAY_COMPONENT(Snake_Handler)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
