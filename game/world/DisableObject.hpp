#pragma once
// A panel that hides itself `DisableTime` seconds after each time it shows,
// as the flash overlay does.

#include "engine/core/Component.hpp"

class DisableObject : public engine::Behaviour {
  HOMEDAY_COMPONENT(DisableObject)
 public:
  float DisableTime = 0;  // seconds

  void reflect(engine::Visitor& v) override;
  void OnEnable() override;
  void DisablePanel();
};
