// The closed-form ray tests against spheres and capsules agree with Bullet's
// own convex cast, which they replace: same entry (within the cast's
// tolerance), same normal, and no hit from inside.

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/RayShapes.hpp"

namespace engine::detail {
namespace {

struct ShapeRay {
  const char* label;
  int shape;  // 0 sphere, 1 capsule along y, 2 capsule along x, turned 30 degrees about z
  btVector3 from, to;
};

// Bullet's capsule height runs between the centres of the caps, so the upright capsule reaches 1 +
// 0.5 = 1.5 from its centre.
std::unique_ptr<btConvexShape> Make(int shape) {
  if (shape == 0) return std::make_unique<btSphereShape>(0.75f);
  if (shape == 1) return std::make_unique<btCapsuleShape>(0.5f, 2.f);
  return std::make_unique<btCapsuleShapeX>(0.4f, 1.5f);
}

btTransform PoseOf(int shape) {
  btTransform pose;
  // A default btTransform is uninitialised, so the identity must be set before the origin and the
  // optional turn.
  pose.setIdentity();
  pose.setOrigin({1, 2, -1});
  if (shape == 2) pose.setRotation(btQuaternion(btVector3(0, 0, 1), 0.5236f));
  return pose;
}

// What Bullet's own test reports for the ray.
std::optional<RayEntry> BulletEntry(const ShapeRay& c) {
  btCollisionObject object;
  std::unique_ptr<btConvexShape> shape = Make(c.shape);
  // The object keeps a raw pointer and does not own the shape, which must therefore live until the
  // cast is done.
  object.setCollisionShape(shape.get());
  object.setWorldTransform(PoseOf(c.shape));
  btCollisionWorld::ClosestRayResultCallback result(c.from, c.to);
  btTransform from, to;
  from.setIdentity();
  from.setOrigin(c.from);
  to.setIdentity();
  to.setOrigin(c.to);
  btCollisionWorld::rayTestSingle(from, to, &object, shape.get(), object.getWorldTransform(),
                                  result);
  if (!result.hasHit()) return std::nullopt;
  // Brought to unit length so that the dot product in the test is the cosine of the angle between
  // the normals.
  return RayEntry{result.m_closestHitFraction, result.m_hitNormalWorld.normalized()};
}

class RayShapesTest : public ::testing::TestWithParam<ShapeRay> {};

TEST_P(RayShapesTest, AgreesWithBulletsConvexCast) {
  const ShapeRay& c = GetParam();
  btCollisionObject object;
  std::unique_ptr<btConvexShape> shape = Make(c.shape);
  object.setCollisionShape(shape.get());
  object.setWorldTransform(PoseOf(c.shape));
  std::optional<RayEntry> ours;
  // True means that the shape has a closed form, not that the ray hit: a miss also returns true
  // and leaves the entry empty.
  ASSERT_TRUE(RayClosedForm(c.from, c.to, object, ours));
  const std::optional<RayEntry> bullet = BulletEntry(c);
  // Must stop the test on a mismatch, since both entries are dereferenced below.
  ASSERT_EQ(ours.has_value(), bullet.has_value());
  if (!ours) return;
  // Fractions are scaled to distances so that one tolerance fits rays of any length. SphereHead is
  // 10 long and meets the sphere at z = -1.75: fraction 0.425, distance 4.25.
  const btScalar length = (c.to - c.from).length();
  EXPECT_NEAR(ours->fraction * length, bullet->fraction * length, 2e-2f);
  // A cosine of 0.99 allows about 8 degrees between the normals.
  EXPECT_NEAR(ours->normal.dot(bullet->normal), 1, 1e-2f);
  EXPECT_NEAR(ours->normal.length(), 1, 1e-5f);
}

// The shapes are centred at (1, 2, -1). The sphere's radius is 0.75, so a ray 0.7 beside the
// centre grazes it and one 0.8 beside it misses. The upright capsule tops out at y = 3.5, just
// below the ray at 3.6.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayShapesTest,
    ::testing::Values(ShapeRay{"SphereHead", 0, {1, 2, -6}, {1, 2, 4}},
                      ShapeRay{"SphereGrazing", 0, {1.7f, 2, -6}, {1.7f, 2, 4}},
                      ShapeRay{"SphereMissed", 0, {1.8f, 2, -6}, {1.8f, 2, 4}},
                      ShapeRay{"SphereFromInside", 0, {1, 2.3f, -1}, {1, 2, 4}},
                      ShapeRay{"SphereTooShort", 0, {1, 2, -6}, {1, 2, -2}},
                      ShapeRay{"CapsuleSide", 1, {-4, 2.5f, -1}, {6, 2.5f, -1}},
                      ShapeRay{"CapsuleTopCap", 1, {1.2f, 8, -1}, {1.2f, -4, -1}},
                      ShapeRay{"CapsuleSlanted", 1, {-3, 6, 1}, {4, -1, -2}},
                      ShapeRay{"CapsuleMissedAboveTheCap", 1, {-4, 3.6f, -1}, {6, 3.6f, -1}},
                      ShapeRay{"CapsuleFromInside", 1, {1, 3, -1}, {6, 3, -1}},
                      ShapeRay{"TurnedCapsuleEnd", 2, {4, 4, -1}, {0, 1, -1}},
                      ShapeRay{"TurnedCapsuleAcross", 2, {1, 2, 4}, {1.2f, 2.1f, -5}}),
    [](const auto& tested) { return std::string(tested.param.label); });

// Other shapes are left to Bullet.
TEST(RayShapes, BoxesAreNotClosedForm) {
  btBoxShape box(btVector3(1, 1, 1));
  btCollisionObject object;
  object.setCollisionShape(&box);
  std::optional<RayEntry> entry;
  // The ray runs straight through the box, so false here means that the shape is not handled, not
  // that the ray missed.
  EXPECT_FALSE(RayClosedForm({-5, 0, 0}, {5, 0, 0}, object, entry));
}

}  // namespace
}  // namespace engine::detail
