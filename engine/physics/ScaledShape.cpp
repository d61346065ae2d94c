/*
 * Turns a scaled primitive into a new Bullet shape owned by the caller, raising sizes that are too
 * small on the way. The centre is not applied here, so offsetting the shape is left to the caller.
 */
#include "engine/physics/ScaledShape.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {
namespace {

// Bullet rounds box corners by the margin; keep it small against the box.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeBox(Vec3 half) {
  half = glm::max(half, Vec3(kMinShapeSize));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  const float smallest = std::min({half.x, half.y, half.z});
  // Half extents of 1, 1 and 0.1 give a margin of 0.01 instead of 0.04.
  box->setMargin(std::min(kBoxMargin, smallest * 0.1f));
  return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction) {
  radius = std::max(radius, kMinShapeSize);
  // Height 2 with radius 0.5 leaves a straight part of 1; height 0.5 leaves 0, which is a plain
  // sphere.
  const float cylinder =
      std::max(height - 2 * radius, 0.f);  // Bullet counts the straight part only
  switch (direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& scaled) {
  switch (scaled.kind) {
    case ShapeKind::Box:
      return MakeBox(scaled.halfExtents);
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(scaled.radius, kMinShapeSize));
    case ShapeKind::Capsule:
      return MakeCapsule(scaled.radius, scaled.height, scaled.direction);
  }
  // Reached only when kind holds a value outside the enum.
  return MakeBox(scaled.halfExtents);
}

}  // namespace engine
