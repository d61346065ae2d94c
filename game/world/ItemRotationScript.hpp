#pragma once
// Turns a pick-up about the world up axis at `speed` degrees per second, in
// physics steps.

#include "engine/core/Component.hpp"

class ItemRotationScript : public engine::Behaviour {
  HOMEDAY_COMPONENT(ItemRotationScript)
 public:
  int speed = 50;

  void reflect(engine::Visitor& v) override;
  void FixedUpdate() override;
};
