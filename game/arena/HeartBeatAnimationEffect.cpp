/*
 * Grows and shrinks an object's x and y scale in a loop driven by animationFlag: Update lowers it
 * to start animatePulse, which raises it again when the pulse is complete.
 */
#include "game/arena/HeartBeatAnimationEffect.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/arena/ArenaHelpers.hpp"

namespace KaploshotArena {

void HeartBeatAnimationEffect::reflect(engine::Visitor& v) {
  v.field("intensity", intensity);
  v.field("animSpeed", animSpeed);
}

void HeartBeatAnimationEffect::Start() {
  animationFlag = true;
  const engine::Vec3 s = transform().localScale();
  startScaleX = s.x;
  startScaleY = s.y;
  endScaleX = startScaleX * intensity;
  endScaleY = startScaleY * intensity;
}

void HeartBeatAnimationEffect::Update() {
  if (!animationFlag) return;
  animationFlag = false;
  StartSequence("animatePulse", animatePulse());
}

void HeartBeatAnimationEffect::setScaleXY(float x, float y) {
  const engine::Vec3 s = transform().localScale();
  transform().setLocalScale({x, y, s.z});
}

engine::Sequence HeartBeatAnimationEffect::animatePulse() {
  co_await engine::WaitForSeconds{0.1f};
  float t = 0;
  while (t <= 1) {
    // animSpeed must be above zero, or t never passes 1. At 1, growing takes about 0.18 s and
    // shrinking 0.5 s.
    t += engine::Time::deltaTime() * 5.5f * animSpeed;
    setScaleXY(Smooth(startScaleX, endScaleX, t), Smooth(startScaleY, endScaleY, t));
    co_await engine::NextFrame();
  }
  // An exact comparison: Smooth has to return its end value unchanged once t is past 1, or the
  // shrink is skipped and the flag stays down.
  if (transform().localScale().x == endScaleX) {
    float r = 0;
    while (r <= 1) {
      r += engine::Time::deltaTime() * 2 * animSpeed;
      setScaleXY(Smooth(endScaleX, startScaleX, r), Smooth(endScaleY, startScaleY, r));
      co_await engine::NextFrame();
    }
  }
  if (transform().localScale().x <= startScaleX) {
    co_await engine::WaitForSeconds{0.2f};
    animationFlag = true;
  }
}

}  // namespace KaploshotArena
