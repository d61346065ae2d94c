/*
 * Runs the grow-in at start and picks a hit sound by the tag of what was struck: one clip for the
 * ball, another for the border, silence for anything else.
 */
#include "game/arena/OpponentUnitController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collision.hpp"
#include "game/arena/ArenaHelpers.hpp"

namespace KaploshotArena {

void OpponentUnitController::reflect(engine::Visitor& v) {
  v.field("unitsBallHit", unitsBallHit);
  v.field("unitsBorderHit", unitsBorderHit);
}

void OpponentUnitController::Start() {
  StartSequence("scaleAnimator", scaleAnimator(1));
}

void OpponentUnitController::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->CompareTag("ball"))
    PlaySfx(unitsBallHit);
  else if (collision.gameObject->CompareTag("Border"))
    PlaySfx(unitsBorderHit);
}

// Hands back ScaleUnit's sequence, which the caller has to start, as Start does with 1 to grow in.
engine::Sequence OpponentUnitController::scaleAnimator(int dir) {
  return ScaleUnit(&gameObject(), dir);
}

void OpponentUnitController::PlaySfx(const engine::AudioClipRef& _clip) {
  PlayIfIdle(GetComponent<engine::AudioSource>(), _clip);
}

}  // namespace KaploshotArena
