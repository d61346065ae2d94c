#include "PhysicsFixture.hpp"

namespace engine::testing {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  // A 2 m trigger cube at the origin.
  GameObject* volume() {
    GameObject* v = object("Volume", {0, 0, 0});
    collider<BoxCollider>(v, true)->size = {2, 2, 2};
    probe(v);
    return v;
  }
};

struct MoverCase {
  const char* label;
  bool rigidbody;
  bool kinematic;
};

class TriggerMoverTest : public TriggerTest, public ::testing::WithParamInterface<MoverCase> {};

// Whatever moves the collider (a dynamic body, a kinematic body, or game code
// placing a collider without rigidbody) the volume and the mover each see
// one enter, stays while inside and one exit.
TEST_P(TriggerMoverTest, EnterStayExitAsTheMoverPassesThrough) {
  volume();
  GameObject* mover = object("Mover", {-5, 0, 0});
  collider(mover);
  probe(mover);
  if (GetParam().rigidbody) body(mover)->isKinematic = GetParam().kinematic;
  steps(2);
  EXPECT_TRUE(take().empty());

  mover->transform().setPosition({0, 0, 0});
  steps(1);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Volume.TriggerEnter(Mover)", "Mover.TriggerEnter(Volume)"}));
  steps(1);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Volume.TriggerStay(Mover)", "Mover.TriggerStay(Volume)"}));
  mover->transform().setPosition({5, 0, 0});
  steps(1);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Volume.TriggerExit(Mover)", "Mover.TriggerExit(Volume)"}));
  steps(2);
  EXPECT_TRUE(take().empty());
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerMoverTest,
                         ::testing::Values(MoverCase{"Dynamic", true, false},
                                           MoverCase{"Kinematic", true, true},
                                           MoverCase{"PlacedByTransform", false, false}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(TriggerTest, DynamicBodyFlyingThroughEntersOnceAndLeavesOnce) {
  volume();
  GameObject* ball = object("Ball", {-3.05f, 0, 0});
  collider(ball);
  body(ball)->velocity = {5, 0, 0};
  steps(80);
  std::vector<std::string> lines = take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Volume.TriggerEnter(Ball)");
  EXPECT_EQ(lines.back(), "Volume.TriggerExit(Ball)");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Volume.TriggerEnter(Ball)"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Volume.TriggerExit(Ball)"), 1);
  // Inside from x = -1.5 to 1.5 (about 0.6 s at 5 m/s): a stay for every step between.
  const auto stays = std::count(lines.begin(), lines.end(), "Volume.TriggerStay(Ball)");
  EXPECT_GE(stays, 28);
  EXPECT_LE(stays, 31);
}

// A pair that holds still is not tested again each step, yet keeps reporting
// stays, and notices both a move and a change of size.
TEST_F(TriggerTest, AStillPairKeepsStayingUntilOneSideMovesOrGrows) {
  GameObject* v = volume();
  GameObject* figure = object("Figure", {0.5f, 0, 0});
  collider<CapsuleCollider>(figure);
  body(figure)->isKinematic = true;
  steps(10);
  std::vector<std::string> lines = take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Volume.TriggerStay(Figure)"), 9);
  figure->transform().setPosition({4, 0, 0});
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Volume.TriggerExit(Figure)"}));
  steps(5);
  EXPECT_TRUE(take().empty());
  v->GetComponent<BoxCollider>()->size = {8, 2, 2};
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Volume.TriggerEnter(Figure)"}));
}

TEST_F(TriggerTest, VolumesPlacedOverlappingInTheSceneStayQuiet) {
  volume();
  GameObject* other = object("Other", {0.5f, 0, 0});
  collider(other);
  probe(other);
  steps(3);
  EXPECT_TRUE(take().empty());
}

struct LeaveCase {
  const char* label;
  std::function<void(GameObject&)> leave;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// A collider that goes away inside the volume gives the volume an exit at
// once, and nothing is reported for it afterwards.
TEST_P(TriggerLeaveTest, ColliderGoingAwayInsideGivesTheVolumeAnExit) {
  volume();
  GameObject* mover = object("Mover", {0, 0, 0});
  collider(mover);
  body(mover)->isKinematic = true;
  steps(1);
  take();

  GetParam().leave(*mover);
  EXPECT_EQ(take(), std::vector<std::string>{"Volume.TriggerExit(Mover)"});
  steps(3);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(LeaveCase{"ColliderDisabled",
                                [](GameObject& go) {
                                  go.GetComponent<Collider>()->setEnabled(false);
                                }},
                      LeaveCase{"ObjectDeactivated", [](GameObject& go) { go.SetActive(false); }},
                      LeaveCase{"ObjectDestroyedNow",
                                [](GameObject& go) { World::current().destroyImmediate(&go); }}),
    [](const auto& tested) { return std::string(tested.param.label); });

// The frame's fixed step still sees it inside; it leaves with the frame.
TEST_F(TriggerTest, ObjectDestroyedAtFrameEndLeavesAtFrameEnd) {
  volume();
  GameObject* mover = object("Mover", {0, 0, 0});
  collider(mover);
  body(mover);
  steps(1);
  take();
  Destroy(mover);
  steps(1);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Volume.TriggerStay(Mover)", "Volume.TriggerExit(Mover)"}));
  steps(2);
  EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
  volume();
  GameObject* mover = object("Mover", {0, 0, 0});
  auto* c = collider(mover);
  body(mover);
  steps(1);
  c->setEnabled(false);
  steps(1);
  take();
  c->setEnabled(true);
  steps(1);
  EXPECT_EQ(take(), std::vector<std::string>{"Volume.TriggerEnter(Mover)"});
}

TEST_F(TriggerTest, VolumeDisablingItselfOnEnterIsSafeAndTheMoverSeesItLeave) {
  GameObject* v = volume();
  v->GetComponent<PhysicsProbe>()->onTriggerEnter = [](PhysicsProbe& p, Collider&) {
    p.GetComponent<BoxCollider>()->setEnabled(false);
  };
  GameObject* mover = object("Mover", {0, 0, 0});
  collider(mover);
  probe(mover);
  body(mover);
  steps(1);
  // The mover's enter was skipped: the volume left before its turn.
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Volume.TriggerEnter(Mover)", "Mover.TriggerExit(Volume)"}));
  steps(2);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(errors.empty());
}

// A trigger on a child of a rigidbody moves with the body and reports to
// the child's and the body's behaviours.
TEST_F(TriggerTest, ChildTriggerOfABodyReportsToTheChildAndTheBody) {
  volume();
  GameObject* figure = object("Figure", {-5, 0, 0});
  body(figure)->isKinematic = true;
  collider<CapsuleCollider>(figure);
  probe(figure);
  GameObject* hand = object("Hand", {0, 0, 0});
  hand->transform().SetParent(&figure->transform(), false);
  hand->transform().setLocalPosition({1, 0, 0});
  collider(hand, true)->radius = 0.2f;
  probe(hand);
  steps(1);
  EXPECT_TRUE(take().empty());

  figure->transform().setPosition({-2.5f, 0, 0});  // hand at -1.5: its reach 0.2 enters at -1
  steps(1);
  EXPECT_TRUE(take().empty());
  figure->transform().setPosition({-1.9f, 0, 0});  // hand at -0.9, body capsule still outside
  steps(1);
  EXPECT_EQ(take(),
            (std::vector<std::string>{"Volume.TriggerEnter(Hand)", "Hand.TriggerEnter(Volume)",
                                      "Figure.TriggerEnter(Volume)"}));
}

// Told only to the classes that handle it: a behaviour with no trigger
// callbacks is left out, and a subclass that overrides one without naming
// itself (its base's answer is not trusted for it) is told like any other.
class Bystander : public Behaviour {
  HOMEDAY_COMPONENT(Bystander)
 public:
  void Update() override {}
};
class UnnamedListener : public Bystander {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override {
    log->push_back(name() + ".Unnamed.TriggerEnter(" + other.name() + ")");
  }
};

TEST_F(TriggerTest, OnlyBehavioursHandlingACallbackAreToldAndUnnamedSubclassesAreToo) {
  volume();
  GameObject* mover = object("Mover", {0, 0, 0});
  collider(mover);
  body(mover);
  auto* bystander = mover->AddComponent<Bystander>();
  mover->AddComponent<UnnamedListener>()->log = &log;
  probe(mover);
  EXPECT_FALSE(bystander->handles(Hook::OnTriggerEnter));
  steps(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"Volume.TriggerEnter(Mover)",
                                              "Mover.Unnamed.TriggerEnter(Volume)",
                                              "Mover.TriggerEnter(Volume)"}));
}

}  // namespace
}  // namespace engine::testing
