/*
 * Checks how rigidbodies answer to drag, forces, gravity, constraints, direct placement and
 * removal by comparing simulated results with hand-computed ones. Tests build bodies through
 * ball(), change their public fields or call force methods, then advance physics with steps(n) and
 * read velocity or position back. The expected values take one step as 0.02 s, so 10 steps are 0.2
 * s. Drag and force modes run as parameter tables, with one named test per row.
 */
#include <cmath>

#include "PhysicsFixture.hpp"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  // Gravity is off unless asked for, so that a velocity change in a test comes only from what the
  // test itself does.
  Rigidbody* ball(Vec3 at = {0, 0, 0}, bool gravity = false) {
    GameObject* go = object("Ball", at);
    collider(go);
    return body(go, gravity);
  }
};

struct DragCase {
  float drag;
  int steps;
};

class DragTest : public RigidbodyTest, public ::testing::WithParamInterface<DragCase> {};

// v after n steps = v0 * max(0, 1 - drag * 0.02)^n, linear and angular alike.
TEST_P(DragTest, VelocityDecaysByTheEngineRule) {
  const auto [drag, n] = GetParam();
  Rigidbody* rb = ball();
  rb->drag = drag;
  rb->angularDrag = drag;
  rb->velocity = {4, 0, 0};
  rb->angularVelocity = {0, 2, 0};
  steps(n);
  // The clamp matters for strong drag: 60 gives 1 - 1.2 = -0.2, which becomes 0, so the body stops
  // in one step instead of reversing. With drag 2 and 50 steps the factor is 0.96^50, about 0.13,
  // and the velocity of 4 falls to about 0.52.
  const float factor = std::pow(std::max(0.f, 1 - drag * 0.02f), static_cast<float>(n));
  EXPECT_NEAR(rb->velocity.x, 4 * factor, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity.y, 2 * factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{0, 10}, DragCase{0.7f, 25}, DragCase{1, 10},
                                           DragCase{2, 50}, DragCase{10, 3}, DragCase{60, 1}),
                         [](const auto& tested) {
                           // "Drag0p7For25Steps": a test name holds letters and digits only
                           std::string drag = ::testing::PrintToString(tested.param.drag);
                           for (char& c : drag)
                             if (c == '.') c = 'p';
                           return "Drag" + drag + "For" + std::to_string(tested.param.steps) +
                                  "Steps";
                         });

struct ForceCase {
  const char* label;
  ForceMode mode;
  float expected;  // velocity after one step for (3, 0, 0) on a 2 kg body
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesVelocityAsTheModeSays) {
  Rigidbody* rb = ball();
  // A mass other than 1 separates the modes that divide by mass from those that ignore it.
  rb->mass = 2;
  rb->AddForce({3, 0, 0}, GetParam().mode);
  EXPECT_EQ(rb->velocity, Vec3(0));  // applied by the next step
  steps(1);
  EXPECT_NEAR(rb->velocity.x, GetParam().expected, 1e-5f);
  // No force is added before this step. A Force that stayed queued would take the velocity from
  // 0.03 to 0.06.
  steps(1);  // forces last one step, impulses stay
  EXPECT_NEAR(rb->velocity.x, GetParam().expected, 1e-5f);
}

// Force and Acceleration are scaled by the step time, and Force and Impulse are divided by the
// mass. For 3 on 2 kg this gives 0.03, 0.06, 1.5 and 3, so no two modes can be mixed up unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 3.f / 2 * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 3 * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, 3.f / 2},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 3}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(RigidbodyTest, ImpulseMovesTheBodyByVelocityTimesStep) {
  Rigidbody* rb = ball();
  rb->mass = 0.5f;
  rb->AddForce({0, 1, 0}, ForceMode::Impulse);
  // An impulse of 1 on 0.5 kg gives 2 m/s, hence 0.4 m in 0.2 s. The first step must already move
  // with the new velocity; moving with the old one would end at 0.36 m.
  steps(10);
  EXPECT_NEAR(rb->velocity.y, 2, 1e-5f);
  EXPECT_NEAR(rb->transform().position().y, 2 * 0.2f, 1e-4f);
}

TEST_F(RigidbodyTest, MassSetAtRunTimeChangesTheResponse) {
  Rigidbody* rb = ball();
  // Stepping first lets the simulation run with the old mass, so the assignment below has to reach
  // a body already in use.
  steps(1);
  rb->mass = 10;
  rb->AddForce({10, 0, 0}, ForceMode::Force);
  steps(1);
  EXPECT_NEAR(rb->velocity.x, 10.f / 10 * 0.02f, 1e-6f);
}

TEST_F(RigidbodyTest, GravityFollowsTheWorldSetting) {
  Rigidbody* falling = ball({0, 0, 0}, true);
  // Five metres aside, so the two bodies cannot touch and disturb each other's values.
  Rigidbody* floating = ball({5, 0, 0}, false);
  EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
  Physics::setGravity({0, 0, -9.81f});
  steps(10);
  EXPECT_NEAR(falling->velocity.z, -9.81f * 0.2f, 1e-4f);
  EXPECT_NEAR(falling->velocity.y, 0, 1e-6f);
  EXPECT_EQ(floating->velocity, Vec3(0));
  EXPECT_EQ(floating->transform().position(), Vec3(5, 0, 0));
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndForcesUntilSwitchedOff) {
  Rigidbody* rb = ball({0, 0, 0}, true);
  rb->isKinematic = true;
  // Given while kinematic, this change must be dropped and not saved up: the x velocity is still
  // exactly 0 after the switch below.
  rb->AddForce({5, 0, 0}, ForceMode::VelocityChange);
  steps(5);
  EXPECT_EQ(rb->transform().position(), Vec3(0));
  rb->isKinematic = false;
  steps(5);
  // Only the five steps after the switch count, 0.1 s of falling, which gives -0.981 m/s.
  EXPECT_NEAR(rb->velocity.y, -9.81f * 0.1f, 1e-4f);
  EXPECT_EQ(rb->velocity.x, 0);
}

TEST_F(RigidbodyTest, PlacingABodyByItsTransformKeepsItsVelocity) {
  Rigidbody* rb = ball();
  rb->velocity = {1, 0, 0};
  steps(1);
  // The jump must not be read as motion: the next step adds just 1 m/s * 0.02 s, giving x = 10.02.
  rb->transform().setPosition({10, 3, 0});
  steps(1);
  EXPECT_NEAR(rb->transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 3, 1e-5f);
  EXPECT_NEAR(rb->velocity.x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, FrozenAxisDoesNotMove) {
  Rigidbody* rb = ball({0, 0, 0}, true);
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb->velocity = {1, 0, 0};
  rb->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
  steps(10);
  // Exact equality, since a frozen axis must not drift at all, even under gravity, while x stays
  // free to move.
  EXPECT_EQ(rb->transform().position().y, 0);
  EXPECT_NEAR(rb->transform().position().x, 0.2f, 1e-4f);
  EXPECT_EQ(rb->angularVelocity, Vec3(0));
}

TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyAndPushesWhatIsInTheWay) {
  Rigidbody* pusher = ball({0, 0, 0});
  pusher->isKinematic = true;
  Rigidbody* pushed = ball({1.2f, 0, 0});
  for (int i = 1; i <= 20; ++i) {
    // The target advances 5 cm per step, so the body sweeps to x = 1 and meets the other one on
    // the way instead of jumping into it.
    pusher->MovePosition({0.05f * i, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-5f);
  EXPECT_GT(pushed->transform().position().x, 1.9f);
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneBody) {
  Rigidbody* rb = ball({0, 2, 0}, true);
  GameObject* foot = object("Foot", {0, 0, 0});
  foot->transform().SetParent(&rb->transform(), false);
  foot->transform().setLocalPosition({0, -1, 0});
  collider<BoxCollider>(foot)->size = {0.5f, 0.5f, 0.5f};
  GameObject* floor = object("Floor", {0, -0.5f, 0});
  collider<BoxCollider>(floor)->size = {10, 1, 10};
  // The foot's bottom starts 0.75 m above the floor and lands after about 0.4 s; the rest of the
  // 2.4 s lets the body settle.
  steps(120);
  // It rests on the foot: the foot's bottom (body y - 1.25) on the floor top.
  EXPECT_NEAR(rb->transform().position().y, 1.25f, 0.03f);
  EXPECT_EQ(foot->GetComponent<Collider>()->attachedRigidbody(), rb);
  EXPECT_EQ(floor->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, RemovingTheRigidbodyLeavesItsCollidersAsSceneGeometry) {
  Rigidbody* rb = ball({0, 0, 0}, true);
  Collider* c = rb->GetComponent<Collider>();
  steps(1);
  World::current().destroyImmediate(rb);
  // Checked before any step, so the collider must be detached by the removal itself.
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  steps(5);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), c);
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenGameCodeSetsItsVelocity) {
  Rigidbody* rb = ball();
  rb->Sleep();
  steps(1);
  EXPECT_TRUE(rb->IsSleeping());
  rb->velocity = {1, 0, 0};
  steps(1);
  EXPECT_FALSE(rb->IsSleeping());
  // The velocity must take effect in the very step that wakes the body: 1 m/s * 0.02 s.
  EXPECT_NEAR(rb->transform().position().x, 0.02f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
