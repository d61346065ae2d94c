#pragma once
// A walking non-player figure. Declared here with its class-wide switch; its
// behaviour belongs to the family-mode figures.

#include "engine/core/Component.hpp"

class Walk_Handler : public engine::Behaviour {
  HOMEDAY_COMPONENT(Walk_Handler)
 public:
  static bool IsMove;
};
