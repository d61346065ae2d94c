// The remembered answers for rays against boxes are Bullet's own, bit for
// bit, for the first cast and the casts again, and are not reused once the
// box moves, turns or changes size.

#include <gtest/gtest.h>

#include "engine/physics/BoxRayMemo.hpp"

namespace engine::detail {
namespace {

struct BoxRay {
  const char* label;
  btVector3 half;
  btQuaternion turn;
  btVector3 from, to;
};

// A straight box with half extents of 1 spans 0 to 2 in x, -0.5 to 1.5 in y and -3 to -1 in z
// here. So a ray at height 1.49 passes just under the top face, and one at 1.5 runs in its plane.
btTransform PoseOf(const BoxRay& c) {
  return btTransform(c.turn, btVector3(1, 0.5f, -2));
}

// The reference answer, computed anew on each call. The const_cast is there because Bullet's
// function takes a non-const pointer; a default answer stands for a miss.
BoxRayAnswer Bullet(const BoxRay& c, const btCollisionObject& object) {
  btCollisionWorld::ClosestRayResultCallback result(c.from, c.to);
  btTransform from(btQuaternion::getIdentity(), c.from), to(btQuaternion::getIdentity(), c.to);
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object),
                                  object.getCollisionShape(), object.getWorldTransform(), result);
  if (!result.hasHit()) return {};
  return {true, result.m_closestHitFraction, result.m_hitNormalWorld};
}

// Compares with exact equality on purpose, as a tolerance would hide an answer that was recomputed
// differently. After a miss, fraction and normal mean nothing and are skipped. The ASSERT leaves
// just this helper, so the calling test goes on.
void ExpectSame(const BoxRayAnswer& ours, const BoxRayAnswer& bullet) {
  ASSERT_EQ(ours.hit, bullet.hit);
  if (!ours.hit) return;
  EXPECT_EQ(ours.fraction, bullet.fraction);
  EXPECT_EQ(ours.normal, bullet.normal);
}

class BoxRayMemoTest : public ::testing::TestWithParam<BoxRay> {};

TEST_P(BoxRayMemoTest, GivesBulletsAnswerBeforeAndAfterTheBoxChanges) {
  const BoxRay& c = GetParam();
  btBoxShape box(c.half);
  box.setMargin(0.04f);
  btCollisionObject object;
  object.setCollisionShape(&box);
  object.setWorldTransform(PoseOf(c));
  BoxRayMemo memo;
  // The first round has nothing remembered to draw on; the second asks the same again.
  for (int again = 0; again < 2; ++again)
    ExpectSame(memo.cast(c.from, c.to, object), Bullet(c, object));
  // Moved a little, turned, then resized in place: each time Bullet's new answer.
  object.getWorldTransform().getOrigin() += btVector3(0.3f, -0.2f, 0.1f);
  // The origin was written straight through a reference, with no call that could announce the
  // move, so the memo has to notice it from the object's values.
  ExpectSame(memo.cast(c.from, c.to, object), Bullet(c, object));
  object.getWorldTransform().setRotation(c.turn * btQuaternion(btVector3(0, 1, 0), 0.3f));
  ExpectSame(memo.cast(c.from, c.to, object), Bullet(c, object));
  // Assigning in place keeps the shape's address, so comparing shape pointers would not reveal the
  // new size.
  box = btBoxShape(c.half * 0.6f);
  ExpectSame(memo.cast(c.from, c.to, object), Bullet(c, object));
}

const btQuaternion kStraight = btQuaternion::getIdentity();
const btQuaternion kTurned(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f);
INSTANTIATE_TEST_SUITE_P(
    Rays, BoxRayMemoTest,
    ::testing::Values(
        BoxRay{"Face", {1, 1, 1}, kStraight, {-6, 0.5f, -2}, {6, 0.5f, -2}},
        BoxRay{"TurnedBox", {1, 0.5f, 2}, kTurned, {-6, 1, -1}, {6, 0, -3}},
        BoxRay{"GrazingEdge", {1, 1, 1}, kStraight, {-6, 1.49f, -2}, {6, 1.49f, -2}},
        BoxRay{"AlongAFace", {1, 1, 1}, kStraight, {-6, 1.5f, -2}, {6, 1.5f, -2}},
        BoxRay{"Corner", {1, 1, 1}, kTurned, {-5, 5, 3}, {1, 0.5f, -2}},
        BoxRay{"FromInside", {1, 1, 1}, kStraight, {1.2f, 0.6f, -2}, {6, 0.6f, -2}},
        BoxRay{"EndsInside", {1, 1, 1}, kStraight, {-6, 0.5f, -2}, {1, 0.5f, -2}},
        BoxRay{"TooShort", {1, 1, 1}, kStraight, {-6, 0.5f, -2}, {-1, 0.5f, -2}},
        BoxRay{"Missed", {1, 1, 1}, kTurned, {-6, 4, -2}, {6, 4, -2}},
        // A footing ray ending inside a very large, thin floor.
        BoxRay{"LargeFloor", {200, 0.5f, 200}, kStraight, {1.6f, 1.85f, 4.4f}, {1.6f, 0.8f, 4.4f}}),
    [](const auto& tested) { return std::string(tested.param.label); });

// Different rays and boxes sharing the memo's slots never take each other's answers.
TEST(BoxRayMemo, ManyRaysAndBoxesKeepTheirOwnAnswers) {
  btBoxShape small(btVector3(0.5f, 0.5f, 0.5f)), large(btVector3(3, 0.2f, 3));
  btCollisionObject a, b;
  a.setCollisionShape(&small);
  b.setCollisionShape(&large);
  a.setWorldTransform(btTransform(kTurned, btVector3(0, 0, 0)));
  b.setWorldTransform(btTransform(kStraight, btVector3(0, -1, 0)));
  BoxRayMemo memo;
  // 200 rays on two boxes make 400 pairs. In the second pass each pair is asked again after all
  // the others have been through the memo.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 200; ++i) {
      // The start slides in x from -4 to 3.96 and the end in z from 4 to -1.97, so neighbouring
      // rays differ slightly. Label, size and turn stay unset because Bullet() reads just the end
      // points.
      const BoxRay c{"", {}, {}, {-4.f + 0.04f * i, 3, -4}, {4, -2, 4.f - 0.03f * i}};
      // The same ray goes to both boxes in turn, so an answer looked up by the ray alone would be
      // wrong.
      for (const btCollisionObject* o : {&a, &b})
        ExpectSame(memo.cast(c.from, c.to, *o), Bullet(c, *o));
    }
}

}  // namespace
}  // namespace engine::detail
