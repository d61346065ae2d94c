// The scripted figures of the family levels and the camera turning.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/shell/Character_Selection.hpp"
#include "game/shell/Register.hpp"
#include "game/world/AnimalAI.hpp"
#include "game/world/Child_Anim.hpp"
#include "game/world/CompanionTrigger.hpp"
#include "game/world/Companion_Handler.hpp"
#include "game/world/DummyCharactor.hpp"
#include "game/world/NPCFollow.hpp"
#include "game/world/PlayerCamRotation.hpp"
#include "game/world/Walk_Handler.hpp"
#include "kits/character/ThirdPersonCamera.hpp"
#include "kits/touch/TouchInput.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace world_test {
namespace {

// For positions that went through rotations or many small steps, where rounding rules out an exact
// comparison.
float Distance(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(a - b);
}

// ---------------------------------------------------------------- walkers

class WalkerTest : public WorldObjectsTest {
 protected:
  Walk_Handler* walker(const std::string& name, engine::Vec3 at, GameObject* goal) {
    GameObject* child = object(name, at);
    // The collider is what lets the car's trigger notice the child; BoardingTest depends on it.
    child->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    animator(child, {"Idle"});
    auto* walk = child->AddComponent<Walk_Handler>();
    walk->target = goal;
    return walk;
  }
};

// Both rows come from the same step of 0.005 units a frame: 30 × 0.005 = 0.15 and 60 × 0.005 =
// 0.3. A walk scaled by frame time would give equal distances and fail one of them.
struct RateCase {
  int framesPerSecond;
  float unitsPerSecond;
};

class WalkerRateTest : public WalkerTest, public ::testing::WithParamInterface<RateCase> {};

// A fixed step per frame: the walk is as fast as the frame rate.
TEST_P(WalkerRateTest, WalksAFixedStepPerFrame) {
  const int fps = GetParam().framesPerSecond;
  GameObject* goal = object("Car", {0, 0, 10});
  Walk_Handler* walk = walker("Jhon", {0, 0, 0}, goal);
  frames(1, 1.0 / fps);  // Start clears the class-wide switch
  Walk_Handler::IsMove = true;
  // As many frames as the rate has in a second, so the distance walked equals the units per second
  // of the row.
  frames(fps, 1.0 / fps);
  EXPECT_NEAR(walk->transform().position().z, GetParam().unitsPerSecond, 1e-4);
  EXPECT_TRUE(walk->GetComponent<engine::Animator>()->GetBool("Walk"));
  EXPECT_NEAR(walk->transform().eulerAngles().y, 0, 1e-3);  // facing the car
}

INSTANTIATE_TEST_SUITE_P(FrameRates, WalkerRateTest,
                         ::testing::Values(RateCase{30, 0.15f}, RateCase{60, 0.3f}),
                         [](const auto& tested) {
                           return std::to_string(tested.param.framesPerSecond) + "fps";
                         });

TEST_F(WalkerTest, OneSwitchSendsEveryWalkerAndNobodyWalksWhilePaused) {
  GameObject* goal = object("Car", {10, 0, 0});
  Walk_Handler* boy = walker("Jhon", {0, 0, 0}, goal);
  Walk_Handler* girl = walker("Jerry", {0, 0, 2}, goal);
  frames(1);
  EXPECT_FALSE(Walk_Handler::IsMove);
  // Both walkers write themselves into this static when they start, and the girl, created last, is
  // the one that stays.
  EXPECT_EQ(Walk_Handler::instace.get(), girl);
  Walk_Handler::IsMove = true;
  // The switch is on but time stands still. As the step does not depend on frame time, the walker
  // itself has to notice the pause.
  engine::Time::setTimeScale(0);
  frames(60);
  EXPECT_EQ(boy->transform().position(), engine::Vec3(0, 0, 0));
  engine::Time::setTimeScale(1);
  frames(60);
  // 60 frames of 0.005 make 0.3; the limit sits slightly lower to allow for rounding in the sum.
  EXPECT_GT(boy->transform().position().x, 0.29f);
  EXPECT_GT(girl->transform().position().x, 0.29f);
}

// The children dropped at school walk to its door while that door is part of
// the level, and to the car in a level without it.
TEST_F(WalkerTest, AShownDropOffIsWalkedToInsteadOfTheCar) {
  GameObject* car = object("DummyCar", {10, 0, 0});
  GameObject* door = object("SchoolDoor", {-10, 0, 0});
  Walk_Handler* boy = walker("Jhon", {0, 0, 0}, car);
  // Takes the place of target for as long as it is shown; the choice is made anew during the walk,
  // not just at its start.
  boy->dropOff = door;
  frames(1);
  Walk_Handler::IsMove = true;
  frames(60);
  EXPECT_LT(boy->transform().position().x, -0.29f);
  door->SetActive(false);
  // The boy stands at about x = -0.3, so it takes 60 frames to get back to 0 and another 60 to
  // reach 0.3 on the side of the car.
  frames(120);
  EXPECT_GT(boy->transform().position().x, 0.29f);
}

class BoardingTest : public WalkerTest {
 protected:
  BoardingTest() {
    GameObject* holder = object("Game_Controller");
    // The holder is hidden before the component is added, so the controller does not start and
    // look for a whole level.
    holder->SetActive(false);  // only its car objects are wanted here
    controller = holder->AddComponent<Game_Controller>();
    // Set by hand, since the controller on a hidden object does not run its own start. The walker
    // reaches the car objects through it.
    Game_Controller::instance = controller;
    Game_Controller::isCarActive = false;
    controller->DummyCar = zone("DummyCar", {0, 0, 0});
    // The turn of 90 degrees and the real car's far-off place make it visible that boarding copies
    // both position and rotation from the dummy.
    controller->DummyCar->transform().setEulerAngles({0, 90, 0});
    controller->Car = hiddenAt("Car", {50, 0, 50});
    controller->CarController = hiddenAt("CarController", {});
    controller->CarCamera = hiddenAt("CarCamera", {});
    controller->StartCamera = object("StartCamera");
    // Starts 100 m away, so the step at the end of this constructor cannot already count as
    // reaching the car.
    boy = walker("Jhon", {100, 0, 0}, controller->DummyCar.get());
    boy->Obj_Active = {hiddenAt("DriveHud", {})};
    boy->ObjectDiactive = {object("WalkHud")};
    steps(1);  // the walker starts and the car's trigger joins the physics world
  }
  // The object is created shown and then hidden, so what boarding switches on is known to have
  // been off.
  GameObject* hiddenAt(const std::string& name, engine::Vec3 at) {
    GameObject* go = object(name, at);
    go->SetActive(false);
    return go;
  }
  Game_Controller* controller = nullptr;
  Walk_Handler* boy = nullptr;
};

TEST_F(BoardingTest, ReachingTheDummyCarBoardsEveryoneAndBringsTheCar) {
  // Collects the info lines only. Comparing the whole list with a single "Collider" at the end
  // shows that the contact was handled once.
  std::vector<std::string> infos;
  engine::ScopedLogSink log{[&](engine::LogLevel l, const std::string& m) {
    if (l == engine::LogLevel::Info) infos.push_back(m);
  }};
  // Has to be on before the contact: a child that touches the car without walking is ignored, as
  // the next test shows.
  Walk_Handler::IsMove = true;
  // 0.2 m from the centre of the zone is well inside it, and the step after the move lets the
  // physics report the contact.
  walkTo(&boy->gameObject(), {0.2f, 0, 0});
  steps(1);
  // The first child to arrive switches off the walk for all, so the others do not go on towards a
  // car that is about to leave.
  EXPECT_FALSE(Walk_Handler::IsMove);
  const Game_Controller& c = *controller;
  EXPECT_TRUE(c.Car->activeSelf());
  EXPECT_LT(Distance(c.Car->transform().position(), {0, 0, 0}), 1e-4);
  EXPECT_NEAR(c.Car->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_FALSE(c.DummyCar->activeSelf());
  EXPECT_TRUE(c.CarController->activeSelf());
  EXPECT_TRUE(c.CarCamera->activeSelf());
  EXPECT_FALSE(c.StartCamera->activeSelf());
  EXPECT_TRUE(Game_Controller::isCarActive);
  EXPECT_TRUE(boy->Obj_Active[0]->activeSelf());
  EXPECT_FALSE(boy->ObjectDiactive[0]->activeSelf());
  EXPECT_EQ(infos, std::vector<std::string>{"Collider"});
}

TEST_F(BoardingTest, TouchingTheDummyCarWhileStandingDoesNothing) {
  walkTo(&boy->gameObject(), {0.2f, 0, 0});
  steps(1);
  EXPECT_FALSE(controller->Car->activeSelf());
  EXPECT_TRUE(controller->DummyCar->activeSelf());
  EXPECT_FALSE(Game_Controller::isCarActive);
}

// A companion two steps short of her target, with the main camera and her own.
class CompanionTest : public WorldObjectsTest {
 protected:
  void SetUp() override {
    WorldObjectsTest::SetUp();
    GameObject* main = object("Main Camera");
    // The tag is what makes this the main camera that the companion looks for.
    main->tag = "MainCamera";
    mainCamera = main->AddComponent<engine::Camera>();
    figure = object("Friend");
    anim = animator(figure, {"Idle", "Walk"});
    companion = figure->AddComponent<Companion_Handler>();
    companion->target = object("Park", {0, 0, -10});
    companion->innercam = object("FriendCamera");
    // Hidden from the start, so a test can tell that her walk switched it on.
    companion->innercam->SetActive(false);
    // 10 units at 0.5 a frame take exactly 20 frames. The frame counts in the tests below rest on
    // this, so changing the speed or the target's place means recounting them.
    companion->Speed = 0.5f;
  }
  GameObject* figure = nullptr;
  engine::Animator* anim = nullptr;
  Companion_Handler* companion = nullptr;
  engine::Camera* mainCamera = nullptr;
};

TEST_F(CompanionTest, WalksWithHerOwnCameraInPlaceOfTheMainOne) {
  // Slow enough that she is still on her way after the 60 frames, having covered 60 × 0.005 = 0.3
  // of the 10 units.
  companion->Speed = 0.005f;
  frames(1);
  EXPECT_TRUE(mainCamera->enabled());
  Companion_Handler::IsMove = true;
  frames(60);
  EXPECT_TRUE(companion->innercam->activeSelf());
  EXPECT_FALSE(mainCamera->enabled());
  EXPECT_TRUE(anim->GetBool("Walk"));
  EXPECT_NEAR(figure->transform().position().z, -0.3f, 1e-4);
}

// Arriving ends the walk: the player gets the main camera back.
TEST_F(CompanionTest, ArrivingGivesTheMainCameraBack) {
  frames(1);
  Companion_Handler::IsMove = true;
  // After 19 of the 20 frames she is 0.5 short and still walking; the single frame further down is
  // the one that arrives.
  frames(19);
  EXPECT_TRUE(Companion_Handler::IsMove);
  EXPECT_FALSE(mainCamera->enabled());
  frames(1);
  EXPECT_FALSE(Companion_Handler::IsMove);
  EXPECT_LT(Distance(figure->transform().position(), {0, 0, -10}), 1e-4);
  EXPECT_FALSE(companion->innercam->activeSelf());
  EXPECT_TRUE(mainCamera->enabled());
  EXPECT_FALSE(anim->GetBool("Walk"));
  // A few frames more, to see that the finished walk does not take the camera away again.
  frames(5);
  EXPECT_TRUE(mainCamera->enabled());
}

// Her walk has the screen: the mother's walking controls are held for its
// length (no walking unseen, no joystick over the companion's view).
TEST_F(CompanionTest, HerWalkHoldsTheMothersWalkingControls) {
  GameObject* holder = object("Game_Controller");
  holder->SetActive(false);  // only its walking controls are wanted here
  auto* level = holder->AddComponent<Game_Controller>();
  Game_Controller::instance = level;
  level->PlayerCanvas = object("PlayerControls")->AddComponent<engine::Canvas>();
  level->StartCamera = object("StartCamera");
  level->StartCamera->SetActive(false);
  // The controls are switched on first, otherwise finding them off during the walk would prove
  // nothing.
  level->SetWalkingControls(true);
  frames(1);
  Companion_Handler::IsMove = true;
  frames(10);
  EXPECT_FALSE(level->PlayerCanvas->enabled());
  EXPECT_TRUE(level->ScreenTaken()) << "the clock waits for her walk too";
  // 10 + 15 frames are more than the 20 she needs, so by now she has arrived.
  frames(15);
  EXPECT_FALSE(Companion_Handler::IsMove);
  EXPECT_TRUE(level->PlayerCanvas->enabled());
  EXPECT_FALSE(level->ScreenTaken());
}

// The mother gets into the car mid-walk: the car camera becomes the main one
// and goes off too; arriving gives both back.
TEST_F(CompanionTest, MainCameraChangedOnTheWayBothComeBack) {
  GameObject* car = object("Car Camera");
  car->tag = "MainCamera";
  auto* carCamera = car->AddComponent<engine::Camera>();
  // Hidden at first, so the walk begins with the ordinary main camera and meets this one only on
  // the way.
  car->SetActive(false);
  frames(1);
  Companion_Handler::IsMove = true;
  frames(5);
  EXPECT_FALSE(mainCamera->enabled());
  // From here on the main camera is a different one. She has to switch that off as well and still
  // remember the first, because both must be given back.
  mainCamera->gameObject().SetActive(false);
  car->SetActive(true);
  frames(5);
  EXPECT_FALSE(carCamera->enabled());
  mainCamera->gameObject().SetActive(true);
  // The 20th frame of the walk is the last of these, after two lots of five, so the checks come
  // right upon her arrival.
  frames(10);
  EXPECT_FALSE(Companion_Handler::IsMove);
  EXPECT_TRUE(mainCamera->enabled());
  EXPECT_TRUE(carCamera->enabled());
}

// Under a turned and moved parent her local position rounds; she still arrives.
TEST_F(CompanionTest, ArrivesUnderATurnedParent) {
  GameObject* town = object("Town", {0, 0, -50});
  town->transform().setEulerAngles({0, 180, 0});
  // The parent is set first and the position afterwards, so the numbers are world positions and
  // the turned parent makes the local ones uneven.
  figure->transform().SetParent(&town->transform());
  figure->transform().setPosition({28.2f, 0, -31});
  companion->target->transform().setPosition({25.9f, 0, -29.1f});
  frames(1);
  Companion_Handler::IsMove = true;
  // The way is √(2.3² + 1.9²) ≈ 2.98 units, or six steps of 0.5, which leaves two frames to spare.
  // Waiting for exactly equal positions could miss the arrival here and keep her walking.
  frames(8);
  EXPECT_FALSE(Companion_Handler::IsMove);
  EXPECT_TRUE(mainCamera->enabled());
}

// Hidden mid-walk (say, by a zone she walks into) she hands the camera back.
TEST_F(CompanionTest, HiddenMidWalkGivesTheMainCameraBack) {
  frames(1);
  Companion_Handler::IsMove = true;
  frames(3);
  EXPECT_FALSE(mainCamera->enabled());
  figure->SetActive(false);
  // Checked without a frame in between: the camera has to come back through the hiding itself,
  // because a hidden figure gets no more updates.
  EXPECT_TRUE(mainCamera->enabled());
  EXPECT_FALSE(companion->innercam->activeSelf());
  frames(3);
  EXPECT_TRUE(mainCamera->enabled());
}

TEST_F(CompanionTest, StartZoneSendsHerOnceTheMotherWalksIn) {
  GameObject* start = zone("ExaminerWalkZone", {0, 0, 5});
  start->AddComponent<CompanionTrigger>();
  // Enters the same zone first and differs from the mother in the tag, so the tag must be what
  // counts.
  GameObject* passerby = person("Passerby", "Untagged");
  GameObject* mum = person("Mother", "Player");
  steps(1);
  walkTo(passerby, {0, 0, 5});
  steps(1);
  EXPECT_FALSE(Companion_Handler::IsMove);
  walkTo(mum, {0, 0, 5});
  steps(1);
  EXPECT_TRUE(Companion_Handler::IsMove);
  // The zone hides itself once used, so the mother cannot send the companion off a second time by
  // walking through again.
  EXPECT_FALSE(start->activeSelf());
}

// ---------------------------------------------------------------- other figures

TEST_F(WorldObjectsTest, FollowerRidesAlongAtItsOffset) {
  GameObject* mother = object("Mother", {1, 0, 1});
  mother->transform().setEulerAngles({0, 45, 0});
  GameObject* cat = object("Cat");
  // Hidden while the fields are filled in, because the follower attaches itself to its player as
  // soon as it is shown.
  cat->SetActive(false);
  auto* follow = cat->AddComponent<NPCFollow>();
  follow->_player = mother;
  follow->x = 0.5f;
  follow->z = -1;
  cat->SetActive(true);
  EXPECT_EQ(cat->transform().parent(), &mother->transform());
  // The offset is added along the world axes: (1, 0, 1) + (0.5, 0, -1) = (1.5, 0, 0). Turned with
  // the mother's 45 degrees it would end up elsewhere.
  EXPECT_LT(Distance(cat->transform().position(), {1.5f, 0, 0}), 1e-4);
  EXPECT_NEAR(cat->transform().eulerAngles().y, 45, 1e-3);
  // Turning the mother swings a child round her; following puts it back at
  // the world offset after each frame.
  follow->IsFollowing = true;
  mother->transform().setEulerAngles({0, 135, 0});
  mother->transform().setPosition({3, 0, 3});
  frames(1);
  // Again the plain sum, (3, 0, 3) + (0.5, 0, -1), although the mother has turned by a further 90
  // degrees; the rotation itself is still passed on to the cat.
  EXPECT_LT(Distance(cat->transform().position(), {3.5f, 0, 2}), 1e-4);
  EXPECT_NEAR(cat->transform().eulerAngles().y, 135, 1e-3);
}

TEST_F(WorldObjectsTest, ChildWakesUpFromTheBed) {
  GameObject* bed = object("ChildsleepPos", {4, 0.5f, 2});
  bed->transform().setEulerAngles({0, 180, 0});
  GameObject* jerry = object("Jerry");
  engine::Animator* anim = animator(jerry, {"Idle", "WakeUp", "Walk"});
  auto* child = jerry->AddComponent<Child_Anim>();
  frames(1);
  // Only waking up belongs to the bed. Another state is played where the child stands, which the
  // unchanged position shows.
  child->Anim_Play("Walk");
  EXPECT_EQ(jerry->transform().position(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(anim->currentState(), "Walk");
  child->Anim_Play("WakeUp");
  EXPECT_LT(Distance(jerry->transform().position(), bed->transform().position()), 1e-4);
  EXPECT_EQ(anim->currentState(), "WakeUp");
}

TEST_F(WorldObjectsTest, PetAlternatesItsTwoClipsEveryFourSeconds) {
  GameObject* cat = object("Cat");
  cat->SetActive(false);
  auto* clips = cat->AddComponent<engine::Animation>();
  clips->clips = {{"Eat", 2, true}, {"Idle_1", 1.5f, true}};
  // With automatic play off, the clips that show up below can only have been started by the
  // script.
  clips->playAutomatically = false;
  auto* pet = cat->AddComponent<AnimalAI>();
  pet->_animtion = {"Eat", "Idle_1"};
  cat->SetActive(true);
  std::vector<std::string> infos;
  engine::ScopedLogSink log{[&](engine::LogLevel l, const std::string& m) {
    if (l == engine::LogLevel::Info) infos.push_back(m);
  }};
  // Just short of two seconds, when the first clip is due. The checks in the loop then fall at
  // about 2.08, 6.08 and 10.08 s, shortly after each change.
  frames(115);  // 1.92 s
  EXPECT_EQ(clips->playing(), "");
  std::vector<std::string> played;
  for (int call = 0; call < 3; ++call) {
    frames(call == 0 ? 10 : 240);
    played.push_back(clips->playing());
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Eat", "Idle_1", "Eat"}));
  // The same list as the clips played, so the script logs a clip once when it starts and not on
  // every frame.
  EXPECT_EQ(infos, (std::vector<std::string>{"Eat", "Idle_1", "Eat"}));
}

class DummyModelTest : public WorldObjectsTest, public ::testing::WithParamInterface<int> {
 protected:
  DummyModelTest() {
    // The registry is thrown away when the constructor ends. What counts is that registering sets
    // the static choice back, so no earlier test shows through.
    engine::ComponentRegistry scratch;
    RegisterShellComponents(scratch);  // the menu's class-wide choice
  }
  // The choice is static and would otherwise be carried into whichever test runs next.
  ~DummyModelTest() override { Character_Selection::c_no = 0; }
  DummyCharactor* dummy() {
    GameObject* go = object("DummyPlayer");
    // Kept hidden until the caller shows it, since the lists have to be complete and the choice
    // made before the script starts.
    go->SetActive(false);
    auto* d = go->AddComponent<DummyCharactor>();
    GameObject* figure = object("Figure");
    animator(figure, {"Idle"});
    d->dummy_Cha = figure;
    for (int i = 0; i < 4; ++i) {
      // The models are all created shown, so the script has to hide the three that were not
      // chosen.
      d->FatherModel.push_back(object("Model" + std::to_string(i)));
      d->FatherAvator.push_back("MotherAvatar" + std::to_string(i));
    }
    return d;
  }
};

TEST_P(DummyModelTest, WearsTheMotherModelChosenInTheMenu) {
  const int chosen = GetParam();
  Character_Selection::c_no = chosen;
  DummyCharactor* d = dummy();
  d->gameObject().SetActive(true);
  frames(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->FatherModel[i]->activeSelf(), i == chosen) << i;
  // The avatar is taken from the second list by the same index, so the two lists must stay in the
  // same order.
  EXPECT_EQ(d->dummy_Cha->GetComponent<engine::Animator>()->avatar,
            "MotherAvatar" + std::to_string(chosen));
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Models, DummyModelTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& tested) { return "Model" + std::to_string(tested.param); });

// Runs once without a parameter although the class has one, so nothing here may call GetParam. The
// choice of 4 is the first invalid one, as four models have the indices 0 to 3.
TEST_F(DummyModelTest, AModelOutsideTheListIsReportedAndShowsNoModel) {
  Character_Selection::c_no = 4;
  DummyCharactor* d = dummy();
  d->gameObject().SetActive(true);
  frames(1);
  // Ends the test if nothing was reported, because the next line reads the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("out of range"), std::string::npos) << errors[0];
}

// ---------------------------------------------------------------- camera

class CameraTurnTest : public WorldObjectsTest {
 protected:
  CameraTurnTest() {
    // The offset is static and shared with the camera kit, so it is set before the test and again
    // after it.
    kits::ThirdPersonCamera::verticalOffset = 20;
    cam = object("PlayerCamera")->AddComponent<PlayerCamRotation>();
  }
  ~CameraTurnTest() override { kits::ThirdPersonCamera::verticalOffset = 20; }
  void look(float x, float y) {
    auto& touch = kits::TouchInput::get();
    // Both axes are written on each call, so a value from an earlier look cannot add to the one
    // being tested.
    touch.setAxis("Mouse X", kPad, x);
    touch.setAxis("Mouse Y", kPad, y);
    frames(1);
  }
  static constexpr std::uint32_t kPad = 1;
  PlayerCamRotation* cam = nullptr;
};

struct TiltCase {
  float start;
  float mouseY;
  float expected;
};

// The offset moves by -10 per unit of the axis and stays within 10..40.
TEST_F(CameraTurnTest, VerticalOffsetStaysBetweenTenAndForty) {
  // The row from 35 meets neither limit and so checks the scale itself: 35 - 10 × (-0.2) = 37. In
  // the row from 12 the sum would be -18, which the floor raises to 10.
  const TiltCase cases[] = {
      {20, 1, 10},                                 // down to the floor
      {20, -1, 30},                                // up
      {20, -5, 40},                                // past the ceiling
      {35, -0.2f, 37}, {12, 3, 10}, {60, -1, 40},  // set outside: not moved, only clamped
      {-30, 1, 10},
  };
  for (const TiltCase& c : cases) {
    kits::ThirdPersonCamera::verticalOffset = c.start;
    look(0, c.mouseY);
    EXPECT_FLOAT_EQ(kits::ThirdPersonCamera::verticalOffset, c.expected)
        << "from " << c.start << " with " << c.mouseY;
  }
}

TEST_F(CameraTurnTest, HorizontalAxisTurnsAboutTheUpAxisInRadiansAndDropsRoll) {
  // Starts with a pitch and a roll, so the test can tell that the pitch is kept while the roll
  // goes back to zero.
  cam->transform().setEulerAngles({15, 0, 20});
  look(10, 0);  // 10 × 0.02 rad
  const engine::Vec3 euler = cam->transform().eulerAngles();
  // The difference is taken as an angle, because the same direction may be returned as nearly 360
  // instead of 0.
  EXPECT_NEAR(engine::DeltaAngle(0, euler.z), 0, 1e-3);
  // 0.2 rad are about 11.46 degrees. If the product were taken as degrees, the camera would turn
  // by just 0.2.
  EXPECT_NEAR(engine::DeltaAngle(0, euler.y), 0.2f * 180 / 3.14159265f, 0.05f);
  EXPECT_NEAR(engine::DeltaAngle(0, euler.x), 15, 0.5f);
}

}  // namespace
}  // namespace world_test
