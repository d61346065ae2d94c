#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule around `center` along local axis `direction` (0 x, 1 y, 2 z);
// `height` is end to end, caps included. The radius follows the larger of the
// two scale components across the axis, the height the one along it.
class CapsuleCollider final : public Collider {
  HOMEDAY_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  void reflect(Visitor& v) override;
  ScaledShape scaledShape(Vec3 scale) const override;
};

}  // namespace engine
