/*
 * Reflects the sphere's radius and derives its scaled shape.
 */
#include "engine/physics/SphereCollider.hpp"

#include <algorithm>

#include "engine/core/Reflect.hpp"

namespace engine {

void SphereCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
}

ScaledShape SphereCollider::scaledShape(Vec3 scale) const {
  const Vec3 a = glm::abs(scale);
  ScaledShape s;
  s.kind = ShapeKind::Sphere;
  // The largest axis decides, whatever its sign: radius 0.5 at scale (1, -3, 2) gives 1.5.
  s.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
  s.center = center * scale;
  return s;
}

}  // namespace engine
