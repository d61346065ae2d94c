#pragma once
// A passer-by in the streets: struck by a car's "CarDodge" bumper, the figure
// falls (animator bool "Dead"), its hit sound plays if it has one, and it is
// gone a moment later.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
}

class Civilain_Handler : public engine::Behaviour {
  HOMEDAY_COMPONENT(Civilain_Handler)
 public:
  engine::Ref<engine::AudioSource> hitSound;

  void reflect(engine::Visitor& v) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool hit_ = false;
};
