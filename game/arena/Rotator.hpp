#pragma once
// Turns its object about z with the game clock: (0, 180, time × speed × dir).

#include "engine/core/Component.hpp"

namespace KaploshotArena {

class Rotator : public engine::Behaviour {
  HOMEDAY_COMPONENT(Rotator)
 public:
  int dir = 1;
  int speed = 40;

  void reflect(engine::Visitor& v) override;
  void Update() override;
};

}  // namespace KaploshotArena
