#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere around `center`. A non-uniform scale uses its largest component.
class SphereCollider final : public Collider {
  HOMEDAY_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  void reflect(Visitor& v) override;
  ScaledShape scaledShape(Vec3 scale) const override;
};

}  // namespace engine
