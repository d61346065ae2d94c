/*
 * Runs small scenes of spheres and boxes through the fixed-step physics and checks which collision
 * callbacks arrive, in what order and with what contact data. The tests build objects with the
 * fixture's helpers, call steps() and compare the lines take() returns from the shared log.
 * twoSpheres() is the common scene: its probes keep the Collision records and can run a test's own
 * reaction inside the callback. Some tests use that hook to destroy the receiver or throw while
 * contacts are being reported, and the last repeats a whole run and compares it exactly.
 */
#include "PhysicsFixture.hpp"

namespace engine::testing {
namespace {

class CollisionTest : public PhysicsTest {
 protected:
  // Sphere A (radius 0.5) at the origin moving +x at 2 m/s towards sphere B
  // (radius 0.5) resting at x = 1.5; no gravity.
  void twoSpheres() {
    a = object("A", {0, 0, 0});
    collider(a);
    body(a)->velocity = {2, 0, 0};
    probeA = probe(a);
    b = object("B", {1.5f, 0, 0});
    collider(b);
    // B rests but still needs a Rigidbody: the first test reads its velocity after the hit and
    // expects it to be pushed.
    body(b);
    probeB = probe(b);
  }
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  PhysicsProbe* probeA = nullptr;
  PhysicsProbe* probeB = nullptr;
};

TEST_F(CollisionTest, TwoSpheresMeetOnceWithTheContactBetweenThem) {
  twoSpheres();
  // The surfaces are 0.5 m apart and close at 2 m/s, so they meet after 0.25 s, about step 13 of
  // 30. The steps left over would show a repeated enter.
  steps(30);
  EXPECT_EQ(take(), (std::vector<std::string>{"A.CollisionEnter(B)", "B.CollisionEnter(A)"}));
  ASSERT_EQ(probeA->collisions.size(), 1u);
  ASSERT_EQ(probeB->collisions.size(), 1u);
  const Collision& ca = probeA->collisions[0];
  const Collision& cb = probeB->collisions[0];
  ASSERT_FALSE(ca.contacts.empty());
  // They touch when the centres are 1 apart: A's near x = 0.5, B at 1.5.
  const ContactPoint first = ca.contacts[0];
  // A covers 0.04 m per step, so the contact may be found slightly off the ideal spot; y and z
  // have no such slack.
  EXPECT_NEAR(first.point.x, 1.0f, 0.05f);
  EXPECT_NEAR(first.point.y, 0, 1e-4f);
  EXPECT_NEAR(first.point.z, 0, 1e-4f);
  // Normals point from the other body to the receiver.
  EXPECT_NEAR(first.normal.x, -1, 1e-4f);
  EXPECT_NEAR(cb.contacts[0].normal.x, 1, 1e-4f);
  EXPECT_EQ(ca.gameObject.get(), b);
  EXPECT_EQ(ca.rigidbody.get(), b->GetComponent<Rigidbody>());
  // The other body's velocity minus the receiver's, from before the impact is resolved: 0 - 2 for
  // A, 2 - 0 for B.
  EXPECT_NEAR(ca.relativeVelocity.x, -2, 1e-4f);
  EXPECT_NEAR(cb.relativeVelocity.x, 2, 1e-4f);
  // Equal masses: A stops, B goes on (no bounce means they share the speed).
  EXPECT_GT(b->GetComponent<Rigidbody>()->velocity.x, 0.5f);
}

TEST_F(CollisionTest, BallRestingOnTheFloorReportsOneContact) {
  GameObject* floor = object("Floor", {0, -0.5f, 0});
  collider<BoxCollider>(floor)->size = {10, 1, 10};
  probe(floor);
  GameObject* ball = object("Ball", {0, 1, 0});
  collider(ball);
  body(ball, true);
  probe(ball);
  // The ball has 0.5 m to fall to the floor top at y = 0, about 0.3 s; the rest of the 3 s must
  // add no further enter.
  steps(150);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Floor.CollisionEnter(Ball)", "Ball.CollisionEnter(Floor)"}));
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  const Collision& c = ball->GetComponent<PhysicsProbe>()->collisions.at(0);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);
}

TEST_F(CollisionTest, EveryBehaviourOnBothObjectsHearsOfTheContact) {
  twoSpheres();
  // A second probe on A writes to the same log, so A's line is expected twice.
  probe(a);
  steps(30);
  EXPECT_EQ(take(), (std::vector<std::string>{"A.CollisionEnter(B)", "A.CollisionEnter(B)",
                                              "B.CollisionEnter(A)"}));
}

struct DestroyCase {
  const char* label;
  bool immediate;
};

class DestroyInCallbackTest : public CollisionTest,
                              public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInCallbackTest, BodyDestroyingItselfInItsOwnContactIsSafe) {
  twoSpheres();
  const bool immediate = GetParam().immediate;
  probeA->onCollision = [immediate](PhysicsProbe& p, const Collision&) {
    if (immediate)
      World::current().destroyImmediate(&p.gameObject());
    else
      Destroy(&p.gameObject());
  };
  // Tells whether the object still lives; the raw pointer a must not be followed once it is
  // destroyed.
  Ref<GameObject> gone(a);
  steps(40);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(errors.empty()) << errors.front();
  // B heard of the contact unless A went before B's turn.
  const std::vector<std::string> lines = take();
  EXPECT_EQ(lines.front(), "A.CollisionEnter(B)");
  EXPECT_EQ(lines.size(), immediate ? 1u : 2u);
  // The world goes on: B keeps whatever it had and nothing touches A's remains.
  steps(10);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyInCallbackTest,
                         ::testing::Values(DestroyCase{"AtFrameEnd", false},
                                           DestroyCase{"AtOnce", true}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(CollisionTest, ExceptionInACallbackIsLoggedAndTheOtherSideStillHears) {
  twoSpheres();
  // The probe logs its line before it calls this hook, so A's line is expected in spite of the
  // throw.
  probeA->onCollision = [](PhysicsProbe&, const Collision&) { throw std::runtime_error("boom"); };
  steps(30);
  EXPECT_EQ(take(), (std::vector<std::string>{"A.CollisionEnter(B)", "B.CollisionEnter(A)"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("OnCollisionEnter"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(CollisionTest, SameInputsGiveTheSameRun) {
  auto run = [this] {
    // Both runs happen inside one test, so the second must not find the first one's objects.
    World::Reset();
    std::vector<Vec3> trace;
    GameObject* floor = object("Floor", {0, -0.5f, 0});
    collider<BoxCollider>(floor)->size = {10, 1, 10};
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i) {
      // The sideways shifts make the balls land off centre and roll apart, so the trace covers
      // many contacts and not just a straight drop.
      GameObject* ball = object("Ball", {0.3f * i, 1.f + 1.1f * i, 0.1f * i});
      collider(ball);
      body(ball, true);
      balls.push_back(ball);
    }
    for (int s = 0; s < 100; ++s) {
      steps(1);
      for (GameObject* ball : balls) trace.push_back(ball->transform().position());
    }
    return trace;
  };
  // Compares 600 positions for exact equality, with no tolerance.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine::testing
