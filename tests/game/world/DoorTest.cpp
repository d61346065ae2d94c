/*
 * Walks the mother through trigger zones and checks how three kinds of door answer: doors whose
 * animator plays a named opening state, hinged leaves turned by script, and a doorway driven by
 * one animator flag. Control runs the same way in nearly all cases: a zone and its component are
 * built, a physics step registers them, walkTo moves a body, and the next step delivers the enter
 * or leave event. Delays and turns then need further steps of 0.02 s, so step counts stand for
 * time. The button-driven sides need two events in order, first the mother's entry and then the
 * press.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/world/Door.hpp"
#include "game/world/DoorOpen_TwoSide.hpp"
#include "game/world/DoorTrigger.hpp"
#include "game/world/Door_Action.hpp"
#include "game/world/DoorsTrigger.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace world_test {
namespace {

// The signed world yaw of an object, in degrees.
float Yaw(GameObject* go) {
  // Maps 0..360 onto a signed range, so a leaf that closes slightly past zero reads -1 instead of
  // 359 and can be compared with the expected yaw directly.
  return engine::DeltaAngle(0, go->transform().eulerAngles().y);
}

// One animated door with any number of trigger sides around it. All sides made by side() share
// `door`, so the state it plays tells which kind of side opened it.
class AnimatedDoorTest : public WorldObjectsTest {
 protected:
  AnimatedDoorTest() {
    her = mother();
    herAnimator = animator(her, {"Idle", "DoorOpen"});
    door = animator(object("Door"), {"Closed", "DoorInside", "DoorOutside"});
  }
  // Lets the trigger zones join the physics world before she walks in.
  void walkIn(engine::Vec3 at) {
    steps(1);
    walkTo(her, at);
    // Only this step delivers the enter event; a press made before it would find the side not yet
    // armed.
    steps(1);
  }
  Door_Action* side(const std::string& name, engine::Vec3 at, bool inner) {
    auto* action = zone(name, at)->AddComponent<Door_Action>();
    action->_door = door;
    // Chooses the opening: true plays "DoorInside", false plays "DoorOutside".
    action->innertriger = inner;
    return action;
  }
  // The mother's door button runs the level controller's door action, which
  // asks every door side in the scene to open.
  void pressDoorButton() {
    // Built on the first press and kept, so cases that never press run without a level controller.
    if (!controller) {
      GameObject* holder = object("Game_Controller");
      holder->SetActive(false);  // only its door action is wanted here
      controller = holder->AddComponent<Game_Controller>();
      controller->Player = her;
    }
    controller->Door_open();
  }
  Game_Controller* controller = nullptr;
  engine::Animator* herAnimator = nullptr;
  GameObject* her = nullptr;
  engine::Animator* door = nullptr;
};

TEST_F(AnimatedDoorTest, ButtonShowsWhileTheMotherIsInsideTheTrigger) {
  side("Outside", {0, 0, 0}, false);
  GameObject* neighbour = person("Neighbour", "Untagged");
  steps(1);
  // An untagged person stands in the zone first. The button must stay hidden for them, and their
  // presence must not keep the mother's entry from showing it.
  walkTo(neighbour, {0, 0, 0});
  steps(1);
  EXPECT_FALSE(button->activeSelf());
  walkTo(her, {0, 0, 0});
  steps(1);
  EXPECT_TRUE(button->activeSelf());
  walkTo(her, {10, 0, 0});
  steps(1);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(errors.empty());
}

struct SideCase {
  const char* label;
  bool inner;
  const char* state;
};

class DoorSideTest : public AnimatedDoorTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DoorSideTest, PressPlaysTheSidesOpeningAfterATenthAndRetiresTheTrigger) {
  Door_Action* action = side("Side", {0, 0, 0}, GetParam().inner);
  walkIn({0, 0, 0});
  pressDoorButton();
  EXPECT_EQ(herAnimator->currentState(), "DoorOpen");
  steps(4);  // 0.08 s
  EXPECT_EQ(door->currentState(), "Closed");
  // Six steps, 0.12 s, have now passed since the press, so the delay of a tenth is over; after
  // four steps it was not.
  steps(2);
  EXPECT_EQ(door->currentState(), GetParam().state);
  steps(48);  // 1.04 s after the press
  EXPECT_TRUE(action->gameObject().activeSelf());
  // 54 steps, 1.08 s, lie behind the press before this line and 58 steps, 1.16 s, after it. The
  // trigger is switched off in between, which fits a tenth for the delay plus one second.
  steps(4);
  EXPECT_FALSE(action->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Sides, DoorSideTest,
                         ::testing::Values(SideCase{"Inner", true, "DoorInside"},
                                           SideCase{"Outer", false, "DoorOutside"}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(AnimatedDoorTest, PressBeforeTheMotherCameNearDoesNothing) {
  Door_Action* action = side("Side", {0, 0, 0}, false);
  GameObject* reveal = object("Reveal");
  reveal->SetActive(false);
  action->ActiveObjs.push_back(reveal);
  steps(1);
  pressDoorButton();
  // 1.6 s is longer than the whole opening sequence, so nothing can still be pending when the
  // checks run.
  steps(80);
  EXPECT_EQ(door->currentState(), "Closed");
  EXPECT_TRUE(action->gameObject().activeSelf());
  EXPECT_FALSE(reveal->activeSelf());
}

// Entered once, a side stays armed after she leaves, so one press at any
// door opens every side she has visited.
TEST_F(AnimatedDoorTest, SidesEnteredEarlierAllOpenOnOnePress) {
  Door_Action* first = side("First", {0, 0, 0}, true);
  Door_Action* second = side("Second", {5, 0, 0}, false);
  // Stands on the far side, where she never walks. It receives the same press as the others and
  // must ignore it, since each side decides by its own record of her entry.
  Door_Action* unvisited = side("Unvisited", {-5, 0, 0}, false);
  walkIn({0, 0, 0});
  walkTo(her, {5, 0, 0});
  steps(1);
  walkTo(her, {20, 0, 0});
  steps(1);
  pressDoorButton();
  // 1.2 s, enough for both visited sides to open and then retire.
  steps(60);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_TRUE(unvisited->gameObject().activeSelf());
}

TEST_F(AnimatedDoorTest, OpeningTurnsTheMotherUprightToTheKnobAndSwapsObjects) {
  Door_Action* action = side("Side", {0, 0, 0}, false);
  // The knob hangs as high as it is far away. Looking straight at it would pitch her up by 45
  // degrees; with the height ignored only the yaw of 90 towards +X remains.
  action->door_knob = object("Knob", {3, 3, 0});
  GameObject* reveal = object("Reveal");
  GameObject* hide = object("Hide");
  reveal->SetActive(false);
  action->ActiveObjs.push_back(reveal);
  action->DeactiveObjs.push_back(hide);
  walkIn({0, 0, 0});
  pressDoorButton();
  // Read without a step in between: the turn and the object swaps happen during the press itself,
  // ahead of the delayed door animation.
  const engine::Vec3 euler = her->transform().eulerAngles();
  EXPECT_FLOAT_EQ(euler.x, 0);
  EXPECT_FLOAT_EQ(euler.z, 0);
  EXPECT_NEAR(euler.y, 90, 1e-3);
  EXPECT_TRUE(reveal->activeSelf());
  EXPECT_FALSE(hide->activeSelf());
}

TEST_F(AnimatedDoorTest, MotherWithoutADoorButtonIsReportedByName) {
  // Emptied after mother() has set her up. The gap is reported when she enters the zone, as a
  // single error that carries her object's name.
  her->GetComponent<Character_Controller>()->DoorButton = nullptr;
  side("Side", {0, 0, 0}, false);
  walkIn({0, 0, 0});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Mother' has an empty DoorButton"), std::string::npos) << errors[0];
}

TEST_F(AnimatedDoorTest, SelfOpeningSideOpensAsTheMotherEntersAndOnlyOnce) {
  auto* side = zone("Side", {0, 0, 0})->AddComponent<DoorOpen_TwoSide>();
  side->_door = door;
  side->innertriger = true;
  steps(3);
  EXPECT_EQ(door->currentState(), "Closed");
  // No press follows: here the entry alone starts the opening. Once the side has retired its zone
  // is inactive, so walking in again cannot start it a second time.
  walkTo(her, {0, 0, 0});
  steps(7);
  EXPECT_EQ(door->currentState(), "DoorInside");
  steps(55);
  EXPECT_FALSE(side->gameObject().activeSelf());
}

TEST_F(AnimatedDoorTest, ResetDoorPositionStraightensTheDoorAndRetiresTheSide) {
  GameObject* leaf = object("Leaf");
  leaf->transform().setLocalEulerAngles({0, 75, 0});
  GameObject* trigger = zone("Side", {0, 0, 0});
  // The reset acts on the trigger's parent, so the side has to hang below the leaf it straightens.
  // The orphan further down has no parent, and the call throws.
  trigger->transform().SetParent(&leaf->transform());
  trigger->AddComponent<DoorOpen_TwoSide>()->ResetDoorPosition();
  // Comparing rotations by the angle between them avoids depending on which Euler angles describe
  // the same pose.
  EXPECT_NEAR(engine::Angle(leaf->transform().localRotation(), engine::IdentityQuat()), 0, 1e-3);
  EXPECT_FALSE(trigger->activeSelf());

  auto* orphan = zone("Orphan", {0, 0, 0})->AddComponent<DoorOpen_TwoSide>();
  EXPECT_THROW(orphan->ResetDoorPosition(), std::runtime_error);
}

// ---------------------------------------------------------------- hinged doors

struct SwingCase {
  const char* label;
  float direction;
  // 89.5 lies between whole degrees, so small rounding errors in the yaw cannot decide whether the
  // leaf takes one more turn. It comes to rest at 90.
  float targetYaw;
  float openYaw;  // each turn stops one degree past its bound
  float closedYaw;
};

class HingedDoorTest : public WorldObjectsTest, public ::testing::WithParamInterface<SwingCase> {
 protected:
  HingedDoorTest() {
    her = mother();
    trigger = zone("Hall", {0, 0, 0})->AddComponent<DoorTrigger>();
  }
  // Call only after the trigger exists, and assign the result to Door_1 or Door_2; a leaf does not
  // move by itself.
  Door* leaf(const std::string& name) {
    auto* door = object(name, {0, 0, 5})->AddComponent<Door>();
    door->direction = GetParam().direction;
    door->targetRotation = engine::Euler(0, GetParam().targetYaw, 0);
    door->smoothness = 0.02f;
    return door;
  }
  GameObject* her = nullptr;
  DoorTrigger* trigger = nullptr;
};

TEST_P(HingedDoorTest, LeavesOpenWhileTheMotherIsInsideAndCloseAsSheLeaves) {
  trigger->Door_1 = leaf("Left");
  trigger->Door_2 = leaf("Right");
  steps(1);
  walkTo(her, {0, 0, 0});
  steps(150);
  for (Door* door : {trigger->Door_1.get(), trigger->Door_2.get()})
    EXPECT_NEAR(Yaw(&door->gameObject()), GetParam().openYaw, 1e-3) << door->name();
  walkTo(her, {20, 0, 0});
  steps(150);
  for (Door* door : {trigger->Door_1.get(), trigger->Door_2.get()})
    EXPECT_NEAR(Yaw(&door->gameObject()), GetParam().closedYaw, 1e-3) << door->name();
}

TEST_P(HingedDoorTest, ButtonOpensTheLeafWithoutTheMother) {
  // Door_1 stays empty on purpose of the case: a doorway with a single leaf must work with either
  // slot unset.
  trigger->Door_2 = leaf("Only");
  steps(1);
  trigger->DoorOpenOnButtonClick();
  steps(150);
  EXPECT_NEAR(Yaw(&trigger->Door_2->gameObject()), GetParam().openYaw, 1e-3);
}

// Direction 0 never turns the leaf, so it rests at 0 in both phases even though its target is 90.
INSTANTIATE_TEST_SUITE_P(Directions, HingedDoorTest,
                         ::testing::Values(SwingCase{"Positive", 1, 89.5f, 90, -1},
                                           SwingCase{"Negative", -1, -89.5f, -90, 1},
                                           SwingCase{"Still", 0, 90, 0, 0}),
                         [](const auto& tested) { return std::string(tested.param.label); });

// A suite of its own because it needs a shorter list of rows: a leaf with direction 0 never gets
// half-way and would fail the check for more than 10 degrees.
class HingedDoorMidwayTest : public HingedDoorTest {};

// Leaving half-way stops the opening at once; the leaf turns back from there.
TEST_P(HingedDoorMidwayTest, LeavingWhileOpeningTurnsBackFromWhereTheLeafIs) {
  Door* door = leaf("Leaf");
  trigger->Door_1 = door;
  steps(1);
  walkTo(her, {0, 0, 0});
  steps(30);
  const float midway = Yaw(&door->gameObject());
  // These bounds make sure the leaf really is under way; if it were shut or fully open, the rest
  // would prove nothing about an interrupted turn.
  EXPECT_GT(std::abs(midway), 10);
  EXPECT_LT(std::abs(midway), 80);
  walkTo(her, {20, 0, 0});
  // Measured along the opening sense, the angle only ever shrinks from here.
  const float sense = GetParam().direction;
  // Multiplying by the direction counts both openings as positive: a yaw of -30 with direction -1
  // becomes 30, so one comparison serves both rows.
  float previous = sense * midway;
  // Checked after every step, because an opening that kept running beside the closing would push
  // the angle up for a moment even if the leaf ended in the right place.
  for (int i = 0; i < 120; ++i) {
    steps(1);
    const float now = sense * Yaw(&door->gameObject());
    ASSERT_LE(now, previous + 1e-3) << "frame " << i;
    previous = now;
  }
  EXPECT_NEAR(Yaw(&door->gameObject()), GetParam().closedYaw, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Directions, HingedDoorMidwayTest,
                         ::testing::Values(SwingCase{"Positive", 1, 89.5f, 90, -1},
                                           SwingCase{"Negative", -1, -89.5f, -90, 1}),
                         [](const auto& tested) { return std::string(tested.param.label); });

// ---------------------------------------------------------------- animator doors

class AnimatorDoorTest : public WorldObjectsTest {};

TEST_F(AnimatorDoorTest, OpenWhileAnyoneEntersAndClosesWhenAnyOneLeaves) {
  GameObject* doorway = zone("Doorway", {0, 0, 0});
  engine::Animator* anim = animator(doorway, {"Idle"});
  doorway->AddComponent<DoorsTrigger>();
  GameObject* mum = person("Mum", "Player");
  GameObject* kid = person("Kid", "Children");
  GameObject* cat = person("Cat", "Untagged");
  steps(1);
  walkTo(cat, {0, 0, 0});
  steps(1);
  EXPECT_FALSE(anim->GetBool("Open"));
  walkTo(mum, {0, 0, 0});
  walkTo(kid, {0.5f, 0, 0});
  steps(1);
  EXPECT_TRUE(anim->GetBool("Open"));
  // Mum is still in the doorway. The flag is cleared by a single leaver and no count of those
  // inside is kept, so the door closes on her until someone enters again.
  walkTo(kid, {30, 0, 0});
  steps(1);
  EXPECT_FALSE(anim->GetBool("Open"));
  walkTo(kid, {0.5f, 0, 0});
  steps(1);
  EXPECT_TRUE(anim->GetBool("Open"));
}

}  // namespace
}  // namespace world_test
