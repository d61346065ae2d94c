#pragma once
// The scene's start for the companions: when the mother walks into this
// zone their walk begins (the class-wide Companion_Handler::IsMove). It
// works once; the zone then hides itself.

#include "engine/core/Component.hpp"

class CompanionTrigger : public engine::Behaviour {
  HOMEDAY_COMPONENT(CompanionTrigger)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
