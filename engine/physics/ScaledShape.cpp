/*
 * Turns a ScaledShape into the Bullet primitive it describes, either newly allocated by MakeShape
 * or written over an existing shape by ResizeShape. Both go through the same by-value builders, so
 * a resized shape gets the same minimum sizes and margin as a fresh one. ResizeShape first checks
 * that the Bullet class, and for capsules the axis, already fits; on false the caller still has
 * the old shape and needs MakeShape.
 */
#include "engine/physics/ScaledShape.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {
namespace {

// Bullet rounds box corners by the margin; keep it small against the box.
constexpr float kBoxMargin = 0.04f;

btBoxShape Box(Vec3 half) {
  half = glm::max(half, Vec3(kMinShapeSize));
  btBoxShape box(btVector3(half.x, half.y, half.z));
  const float smallest = std::min({half.x, half.y, half.z});
  // The thinnest half extent sets the margin: 0.2 gives 0.02, while 0.4 or more stays at 0.04.
  box.setMargin(std::min(kBoxMargin, smallest * 0.1f));
  return box;
}

btSphereShape Sphere(float radius) {
  return btSphereShape(std::max(radius, kMinShapeSize));
}

// Bullet's capsule along `direction`; Bullet counts the straight part only.
template <class Capsule>
Capsule CapsuleOf(float radius, float height) {
  radius = std::max(radius, kMinShapeSize);
  // Radius 0.5 and height 2 leave a straight part of 1; a height below the diameter gives 0, which
  // is a sphere.
  return Capsule(radius, std::max(height - 2 * radius, 0.f));
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction) {
  switch (direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(CapsuleOf<btCapsuleShapeX>(radius, height));
    case 2:
      return std::make_unique<btCapsuleShapeZ>(CapsuleOf<btCapsuleShapeZ>(radius, height));
    default:
      return std::make_unique<btCapsuleShape>(CapsuleOf<btCapsuleShape>(radius, height));
  }
}

// Must agree with MakeCapsule's default case: a direction such as 5 builds a y capsule there, so
// it has to compare as 1 here.
int UpAxis(int direction) {
  return direction == 0 || direction == 2 ? direction : 1;
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& scaled) {
  switch (scaled.kind) {
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(Box(scaled.halfExtents));
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(Sphere(scaled.radius));
    case ShapeKind::Capsule:
      return MakeCapsule(scaled.radius, scaled.height, scaled.direction);
  }
  return std::make_unique<btBoxShape>(Box(scaled.halfExtents));
}

// The shape is overwritten with the one MakeShape would build: the same
// class, so only its sizes change.
bool ResizeShape(btCollisionShape& shape, const ScaledShape& scaled) {
  const int type = shape.getShapeType();
  switch (scaled.kind) {
    case ShapeKind::Box:
      if (type != BOX_SHAPE_PROXYTYPE) return false;
      static_cast<btBoxShape&>(shape) = Box(scaled.halfExtents);
      return true;
    case ShapeKind::Sphere:
      if (type != SPHERE_SHAPE_PROXYTYPE) return false;
      static_cast<btSphereShape&>(shape) = Sphere(scaled.radius);
      return true;
    case ShapeKind::Capsule: {
      auto& capsule = static_cast<btCapsuleShape&>(shape);
      // X, y and z capsules share one proxy type, so only the up axis tells them apart.
      if (type != CAPSULE_SHAPE_PROXYTYPE || capsule.getUpAxis() != UpAxis(scaled.direction))
        return false;
      switch (capsule.getUpAxis()) {
        case 0:
          // Assigns through the base class, which holds the sizes and the axis; the object keeps
          // its own dynamic type.
          capsule = CapsuleOf<btCapsuleShapeX>(scaled.radius, scaled.height);
          break;
        case 2:
          capsule = CapsuleOf<btCapsuleShapeZ>(scaled.radius, scaled.height);
          break;
        default:
          capsule = CapsuleOf<btCapsuleShape>(scaled.radius, scaled.height);
      }
      return true;
    }
  }
  return false;
}

}  // namespace engine
