#pragma once
// Rays against spheres and capsules in closed form, for the shapes that
// Bullet would otherwise meet with its general convex cast. As Bullet's
// cast, a ray reports where it enters the shape; a ray that starts inside
// reports nothing.

#include <btBulletCollisionCommon.h>

#include <optional>

namespace engine::detail {

struct RayEntry {
  btScalar fraction = 0;  // along the segment from `from` to `to`
  btVector3 normal;       // world space, unit length
};

// The entry of the segment `from`-`to` into the sphere, or nothing.
std::optional<RayEntry> RaySphere(const btVector3& from, const btVector3& to,
                                  const btVector3& center, btScalar radius);

// The entry into the capsule whose core runs from `a` to `b`.
std::optional<RayEntry> RayCapsule(const btVector3& from, const btVector3& to, const btVector3& a,
                                   const btVector3& b, btScalar radius);

// The entry into the shape of `object` when it is a sphere or a capsule, in
// `entry`; false when the shape is of another kind (Bullet tests it).
bool RayClosedForm(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                   std::optional<RayEntry>& entry);

}  // namespace engine::detail
