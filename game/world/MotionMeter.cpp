/*
 * Turns successive transform positions into a ground distance per call and a smoothed speed.
 */
#include "game/world/MotionMeter.hpp"

#include "engine/core/Transform.hpp"
#include "game/world/FigureParts.hpp"

float MotionMeter::measure(const engine::Transform& t, float dt) {
  const engine::Vec3 local = t.localPosition();
  float distance = 0;
  if (lastLocal_ && dt > 0) {
    const engine::Transform* parent = t.parent();
    // Putting the old local position through the parent's present transform cancels the parent's
    // own motion.
    const engine::Vec3 before = parent ? parent->TransformPoint(*lastLocal_) : *lastLocal_;
    engine::Vec3 step = t.position() - before;
    step.y = 0;
    distance = glm::length(step);
    // At dt 0.02 the limit is 0.24 m.
    if (distance > kTeleportSpeed * dt) distance = 0;
  }
  lastLocal_ = local;
  if (dt > 0) speed_ += (distance / dt - speed_) * figure::Approach(dt, 0.12f);
  return distance;
}
