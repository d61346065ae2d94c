/*
 * Tests position, rotation and scale through a parent, the order and round trip of Euler angles,
 * and the shortcuts that skip writes of values already held. World results are compared within a
 * small tolerance, since they pass through rotation arithmetic; the skipped writes are checked for
 * exact equality.
 */
#include <glm/gtx/string_cast.hpp>

#include "Fixture.hpp"

namespace engine::testing {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, 1e-4f) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, 1e-4f) << glm::to_string(a) << " vs " << glm::to_string(b);
}

class TransformTest : public WorldTest {};

TEST_F(TransformTest, ParentingKeepsWorldPoseOrLocalValues) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(Euler(0, 90, 0));
  parent->transform().setLocalScale({2, 2, 2});

  GameObject* keep = GameObject::Create("Keep");
  keep->transform().setPosition({10, 0, 5});
  keep->transform().SetParent(&parent->transform());
  ExpectNear(keep->transform().position(), {10, 0, 5});
  // The world offset from the parent is (0, 0, 5). The parent's yaw turns local -X into world +Z
  // and its scale doubles lengths, so 2.5 along -X lands there.
  ExpectNear(keep->transform().localPosition(), {-2.5f, 0, 0});

  GameObject* local = GameObject::Create("Local");
  local->transform().setPosition({0, 0, 1});
  local->transform().SetParent(&parent->transform(), false);
  ExpectNear(local->transform().localPosition(), {0, 0, 1});
  // The local offset of 1 is doubled to 2 and turned to +X, then added to the parent's 10.
  ExpectNear(local->transform().position(), {12, 0, 0});  // forward of a 90 deg yaw is +X

  // Children are indexed in the order they were attached, so the second one is at 1.
  EXPECT_EQ(&parent->transform().GetChild(1), &local->transform());
  EXPECT_THROW(parent->transform().GetChild(2), IndexOutOfRange);
  // The parent can't go under its own child, as that would close a loop in the hierarchy.
  EXPECT_THROW(parent->transform().SetParent(&keep->transform()), std::invalid_argument);
}

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
  // Z 90 then X 90: +X -> +Y -> +Z... then Y 0.
  ExpectNear(Euler(90, 0, 90) * vec3::right, {0, 0, 1});
  ExpectNear(Euler(0, 90, 0) * vec3::forward, {1, 0, 0});
  ExpectNear(Euler(90, 0, 0) * vec3::forward, {0, -1, 0});  // pitch down
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 45, 5), Vec3(0, 270, 180)}) {
    const Quat q = Euler(e);
    const Quat back = Euler(EulerAngles(q));
    // Rotations are compared instead of angles, because different angles can describe the same
    // turn. A quaternion and its negation are also the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f) << glm::to_string(e);
  }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject* eye = GameObject::Create("Eye");
  eye->transform().setPosition({1, 2, 3});
  eye->transform().LookAt(Vec3(1, 2, 10));
  ExpectNear(eye->transform().forward(), {0, 0, 1});
  eye->transform().LookAt(Vec3(-4, 2, 3));
  ExpectNear(eye->transform().forward(), {-1, 0, 0});
  // The target is at the same height, so the turn is a pure yaw and up stays +Y.
  ExpectNear(eye->transform().up(), {0, 1, 0});
}

// Setting the angles a joint already holds is skipped; every other way of
// turning it must make the same angles apply again afterwards.
struct TurnBetween {
  // Also used as the test's name suffix, so it must be unique, non-empty and alphanumeric, as
  // GoogleTest demands of parameter names.
  const char* label;
  std::function<void(Transform&)> turn;
};

class EulerAgainTest : public TransformTest, public ::testing::WithParamInterface<TurnBetween> {};

TEST_P(EulerAgainTest, TheSameAnglesApplyAgain) {
  GameObject* parent = GameObject::Create("Parent");
  // The turned parent makes world and local rotation differ, so a setter that works in world space
  // leads to a different local rotation than a local one.
  parent->transform().setRotation(Euler(0, 30, 0));
  GameObject* joint = GameObject::Create("Joint");
  joint->transform().SetParent(&parent->transform(), false);
  Transform& t = joint->transform();
  const Vec3 angles(20, 0, 0);
  t.setLocalEulerAngles(angles);
  const Quat posed = t.localRotation();
  GetParam().turn(t);
  ASSERT_GT(std::abs(glm::dot(t.localRotation(), posed)), 0.f);
  // Equal rotations give a dot of 1; 0.999 corresponds to about 5 degrees between the two poses.
  // Without a real turn, the last check would pass even if the second setting were skipped.
  ASSERT_LT(std::abs(glm::dot(t.localRotation(), posed)), 0.999f) << "the turn moved the joint";
  t.setLocalEulerAngles(angles);
  // Exact equality is fair here because the same angles go through the same conversion twice.
  EXPECT_EQ(t.localRotation(), posed);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, EulerAgainTest,
    ::testing::Values(
        TurnBetween{"SetLocalRotation",
                    [](Transform& joint) { joint.setLocalRotation(Euler(0, 0, 40)); }},
        TurnBetween{"SetRotation", [](Transform& joint) { joint.setRotation(Euler(0, 0, 40)); }},
        TurnBetween{"Rotate",
                    [](Transform& joint) {
                      joint.Rotate({0, 40, 0});
                    }},
        TurnBetween{"LookAt",
                    [](Transform& joint) { joint.LookAt(joint.position() + Vec3(1, 0, 0)); }},
        TurnBetween{"OtherAngles",
                    [](Transform& joint) {
                      // Uses the very setter under test: the angles it remembers must be the
                      // latest ones, not the first.
                      joint.setLocalEulerAngles({0, 0, 40});
                    }}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(TransformTest, SettingTheHeldValueStampsNothing) {
  GameObject* go = GameObject::Create("Still");
  Transform& t = go->transform();
  t.setLocalPosition({1, 2, 3});
  t.setLocalScale({2, 2, 2});
  t.setLocalEulerAngles({0, 45, 0});
  // Moves the epoch on between the writes above and those below, so a repeated write that did
  // stamp could be told from the earlier ones.
  Transform::AdvanceChangeEpoch();
  const auto stamp = t.changeStamp();
  t.setLocalPosition({1, 2, 3});
  t.setLocalScale({2, 2, 2});
  t.setLocalEulerAngles({0, 45, 0});
  EXPECT_EQ(t.changeStamp(), stamp);
  t.setLocalPosition({1, 2, 3.5f});
  EXPECT_GT(t.changeStamp(), stamp) << "a move is stamped";
}

}  // namespace
}  // namespace engine::testing
