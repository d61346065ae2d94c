/*
 * Describes a box to the physics code and exposes its size for reflection.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Reflect.hpp"

namespace engine {

void BoxCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("size", size);
}

ScaledShape BoxCollider::scaledShape(Vec3 scale) const {
  ScaledShape s;
  s.kind = ShapeKind::Box;
  // abs keeps mirrored objects valid: size 2 at scale -3 gives a half extent of 3.
  s.halfExtents = glm::abs(size * scale) * 0.5f;
  s.center = center * scale;
  return s;
}

}  // namespace engine
