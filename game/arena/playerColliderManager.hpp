/*
 * Declares a component that answers a collision with one of three clips, picked by the other
 * object's tag.
 */
#pragma once
// Impact sounds of a player unit.

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace KaploshotArena {

class playerColliderManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(playerColliderManager)
 public:
  // unitsGeneralHit covers contact with a unit of either side.
  engine::AudioClipRef unitsBallHit, unitsGeneralHit, unitsBorderHit;

  void reflect(engine::Visitor& v) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void PlaySfx(const engine::AudioClipRef& _clip);
};

}  // namespace KaploshotArena
