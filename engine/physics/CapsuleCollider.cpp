/*
 * Describes a capsule to the physics code, fitting its radius and height to the object's scale.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>

#include "engine/core/Reflect.hpp"

namespace engine {

void CapsuleCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
  v.field("height", height);
  v.field("direction", direction);
}

ScaledShape CapsuleCollider::scaledShape(Vec3 scale) const {
  // Clamping keeps the axis a valid Vec3 index.
  const int axis = std::clamp(direction, 0, 2);
  const Vec3 a = glm::abs(scale);
  const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  ScaledShape s;
  s.kind = ShapeKind::Capsule;
  s.direction = axis;
  s.radius = std::abs(radius) * across;
  // The height never drops below the two caps: radius 0.5 and height 2 along y at scale (3, 1, 1)
  // give radius 1.5 and height 3, a sphere.
  s.height = std::max(std::abs(height) * a[axis], 2 * s.radius);
  s.center = center * scale;
  return s;
}

}  // namespace engine
