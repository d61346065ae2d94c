#pragma once
// Keeps its object under the pointer, on the pitch plane at z = zOffset.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace KaploshotArena {

class mouseFollow : public engine::Behaviour {
  HOMEDAY_COMPONENT(mouseFollow)
 public:
  // The pointer's point is taken this far in front of the camera.
  static constexpr float kPointerDepth = 10;

  float zOffset = -0.5f;
  engine::Vec3 tmpPosition{0, 0, 0};

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace KaploshotArena
