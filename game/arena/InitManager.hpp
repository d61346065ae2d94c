#pragma once
// The "Init" scene's start-up: 60 frames per second, then the arena scene.

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace KaploshotArena {

class InitManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(InitManager)
 public:
  void Start() override;

 private:
  engine::Sequence startUp();
};

}  // namespace KaploshotArena
