#pragma once
// How fast a figure really moves over the ground, from the displacement of
// its transform between frames. The motion is taken relative to the
// figure's parent, so a child carried in the arms or a passenger in the car
// does not walk; a jump faster than anyone runs is a placement ("place A at
// P") and counts as standing.

#include <optional>

#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

class MotionMeter {
 public:
  static constexpr float kTeleportSpeed = 12;  // metres per second

  // Measures this frame; returns the ground distance covered in it.
  float measure(const engine::Transform& t, float dt);
  // Smoothed ground speed, metres per second.
  float speed() const { return speed_; }

 private:
  std::optional<engine::Vec3> lastLocal_;
  float speed_ = 0;
};
