#pragma once
// A decoration ring turning at -90 degrees per second about its own z axis.

#include "engine/core/Component.hpp"

namespace KaploshotArena {

class CircleRotator : public engine::Behaviour {
  HOMEDAY_COMPONENT(CircleRotator)
 public:
  void Update() override;
};

}  // namespace KaploshotArena
