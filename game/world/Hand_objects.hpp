#pragma once
// The objects the mother can hold. Declared here with its class-wide field;
// its behaviour belongs to the family-mode props.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Hand_objects : public engine::Behaviour {
  HOMEDAY_COMPONENT(Hand_objects)
 public:
  static engine::Ref<Hand_objects> ins;
};
