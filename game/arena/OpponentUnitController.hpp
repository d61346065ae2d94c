#pragma once
// An opponent unit: an obstacle that grows in, sounds when hit and shrinks
// away when the match manager clears the layout.

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace KaploshotArena {

class OpponentUnitController : public engine::Behaviour {
  HOMEDAY_COMPONENT(OpponentUnitController)
 public:
  engine::AudioClipRef unitsBallHit, unitsBorderHit;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  engine::Sequence scaleAnimator(int dir);
  void PlaySfx(const engine::AudioClipRef& _clip);
};

}  // namespace KaploshotArena
