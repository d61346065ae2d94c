// The walking figure: axis input, turning, walls and ground, the enable
// switch and the runner's StepToward.

#include <cmath>

#include "KitFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Statics.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Canvas.hpp"
#include "kits/character/ThirdPersonCamera.hpp"
#include "kits/character/ThirdPersonController.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits::testing {
namespace {

using engine::InputInjector;
using engine::KeyCode;

std::string Show(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.z) + ")";
}

class CharacterTest : public KitTest {
 protected:
  CharacterTest() {
    ThirdPersonCamera::verticalOffset = 20;  // class-wide: a test may have changed it
    ground();
    mother = &figure("Mother", {0, 0, 0});
    controller = mother->AddComponent<ThirdPersonController>();
    animator = mother->AddComponent<engine::Animator>();
  }
  void hold(KeyCode key, float s) {
    InputInjector::KeyDown(key);
    seconds(s);
    InputInjector::KeyUp(key);
    frames(1);
  }
  Vec3 feet() const { return mother->transform().position(); }

  GameObject* mother;
  ThirdPersonController* controller;
  engine::Animator* animator;
};

TEST_F(CharacterTest, WalksIntoATriggerVolumeFromTheVerticalAxis) {
  GameObject& zone = box("BreakfastTrigger", {0, 1, 4}, {2, 2, 1});
  zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
  auto* probe = zone.AddComponent<TriggerProbe>();
  InputInjector::KeyDown(KeyCode::W);
  seconds(1);
  EXPECT_GT(animator->GetFloat("Forward"), 0.9f) << "walking at full input";
  EXPECT_TRUE(animator->GetBool("OnGround"));
  seconds(1.5f);
  ASSERT_EQ(probe->entered, std::vector<std::string>{"Mother"});
  EXPECT_NEAR(feet().y, 0, 0.01f) << "stays on the ground";
  EXPECT_NEAR(feet().x, 0, 1e-4f);
  // The axis takes a third of a second to come up, so 2.5 s cover a bit over 2.1 s at 2.5 m/s.
  EXPECT_NEAR(feet().z, 2.5f * 2.5f - 0.42f, 0.15f);
}

struct TurnCase {
  KeyCode key;
  float cameraYaw;
  float expectedYaw;
  Vec3 expectedDirection;
};

TEST_F(CharacterTest, TurnsTowardsTheMoveDirectionRelativeToTheCamera) {
  const TurnCase cases[] = {
      {KeyCode::D, 0, 90, {1, 0, 0}},    {KeyCode::A, 0, 270, {-1, 0, 0}},
      {KeyCode::S, 0, 180, {0, 0, -1}},  {KeyCode::W, 90, 90, {1, 0, 0}},
      {KeyCode::D, 90, 180, {0, 0, -1}},
  };
  GameObject* camera = GameObject::Create("PlayerCamera");
  controller->cam = &camera->transform();
  for (const TurnCase& c : cases) {
    mother->transform().SetPositionAndRotation({0, 0, 0}, engine::IdentityQuat());
    camera->transform().setEulerAngles({20, c.cameraYaw, 0});
    hold(c.key, 1);
    const Vec3 moved = engine::Normalized(feet());
    EXPECT_NEAR(std::fmod(mother->transform().eulerAngles().y + 360, 360), c.expectedYaw, 0.5f)
        << "key " << static_cast<int>(c.key) << " camera yaw " << c.cameraYaw;
    EXPECT_NEAR(glm::distance(moved, c.expectedDirection), 0, 0.05f)
        << "key " << static_cast<int>(c.key) << " camera yaw " << c.cameraYaw;
    seconds(0.5f);  // the axis falls back to 0
  }
}

TEST_F(CharacterTest, TurningIsLimitedByTurnSpeed) {
  controller->turnSpeed = 90;
  InputInjector::KeyDown(KeyCode::S);
  seconds(1);
  EXPECT_NEAR(mother->transform().eulerAngles().y, 90, 3) << "half way round after a second";
  EXPECT_GT(std::abs(animator->GetFloat("Turn")), 0.5f);
}

TEST_F(CharacterTest, DisabledControllerDoesNotMove) {
  InputInjector::KeyDown(KeyCode::W);
  seconds(0.5f);
  controller->setEnabled(false);
  const Vec3 stopped = feet();
  seconds(1);
  EXPECT_EQ(feet(), stopped);
  EXPECT_EQ(animator->GetFloat("Forward"), 0.f) << "left standing";
  EXPECT_FALSE(controller->StepToward({0, 0, 10}));
  frames(5);
  EXPECT_EQ(feet(), stopped);
}

// A held key keeps the camera frame it began with: the follow camera turning
// round behind the figure does not bend the walk into a circle. Released and
// pressed again, the key follows the camera as it now is.
TEST_F(CharacterTest, AHeldKeyKeepsTheDirectionItStartedWith) {
  GameObject* camera = GameObject::Create("PlayerCamera");
  controller->cam = &camera->transform();
  InputInjector::KeyDown(KeyCode::S);  // towards the camera: world -Z
  seconds(0.5f);
  camera->transform().setEulerAngles({20, 180, 0});  // the camera has swung round
  const Vec3 before = feet();
  seconds(0.5f);
  const Vec3 step = engine::Normalized(feet() - before);
  EXPECT_NEAR(glm::distance(step, Vec3(0, 0, -1)), 0, 0.05f);
  InputInjector::KeyUp(KeyCode::S);
  seconds(0.5f);  // the axis falls back to 0
  const Vec3 stopped = feet();
  hold(KeyCode::S, 0.5f);
  EXPECT_GT(feet().z, stopped.z + 0.3f) << "S now walks towards the turned camera: +Z";
}

// Each new press reads the camera as it is on screen, even while the key let
// go before it still eases out, and so does a held key while the look
// control turns the view: the press means what the player sees.
TEST_F(CharacterTest, ANewPressOrATurnOfTheViewTakesTheCameraAsItIsNow) {
  GameObject* camera = GameObject::Create("PlayerCamera");
  controller->cam = &camera->transform();
  struct Case {
    const char* what;
    bool newKey;      // D goes down as W is let go; else W stays held
    bool viewTurned;  // the look control turns the camera
    Vec3 expected;    // the way she walks at the end
  };
  const Case cases[] = {
      {"W held while the camera swings", false, false, {0, 0, 1}},
      {"D pressed as W is let go", true, false, {0, 0, -1}},
      {"W held while the view is turned", false, true, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    mother->transform().SetPositionAndRotation({0, 0, 0}, engine::IdentityQuat());
    camera->transform().setEulerAngles({20, 0, 0});
    InputInjector::KeyDown(KeyCode::W);
    seconds(0.5f);
    camera->transform().setEulerAngles({20, 90, 0});  // the camera now looks along +X
    if (c.viewTurned) TouchInput::get().setAxis("Mouse X", 77, 1);
    if (c.newKey) {
      InputInjector::KeyUp(KeyCode::W);
      InputInjector::KeyDown(KeyCode::D);
    }
    frames(1);
    TouchInput::get().release(77);
    seconds(0.5f);  // a let-go key's axis has fallen back by now
    const Vec3 before = feet();
    seconds(0.3f);
    const Vec3 step = engine::Normalized(feet() - before);
    EXPECT_NEAR(glm::distance(step, c.expected), 0, 0.05f) << c.what << ": " << Show(step);
    InputInjector::KeyUp(KeyCode::W);
    InputInjector::KeyUp(KeyCode::D);
    seconds(0.5f);
  }
}

// Hidden on-screen controls (a cut-scene has the screen): the keys do nothing,
// a scripted step still moves the figure; shown again, the keys walk.
TEST_F(CharacterTest, HiddenControlsStopTheKeysButNotAScriptedStep) {
  GameObject& canvas = *GameObject::Create("Controls");
  auto* controls = canvas.AddComponent<engine::Canvas>();
  controller->controls = controls;
  controls->setEnabled(false);
  hold(KeyCode::W, 0.5f);
  EXPECT_EQ(feet(), Vec3(0, 0, 0));
  controller->StepToward({0, 0, 5});
  frames(1);
  EXPECT_GT(feet().z, 0.01f);
  controls->setEnabled(true);
  const float before = feet().z;
  hold(KeyCode::W, 0.5f);
  EXPECT_GT(feet().z, before + 0.5f);
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
  box("Wall", {0, 1, 2}, {10, 2, 0.2f});
  InputInjector::KeyDown(KeyCode::W);
  seconds(3);
  EXPECT_NEAR(feet().z, 2 - 0.1f - 0.3f, 0.05f) << "stands at the wall, not in it";
  EXPECT_LT(animator->GetFloat("Forward"), 0.05f) << "walking on the spot reads as standing";
  // Pushing diagonally into the wall slides along it.
  InputInjector::KeyDown(KeyCode::D);
  seconds(1);
  EXPECT_GT(feet().x, 0.8f);
  EXPECT_LT(feet().z, 1.6f);
}

TEST_F(CharacterTest, FallsOntoTheGroundAndStepsUpLowLedges) {
  mother->transform().setPosition({0, 3, 0});
  frames(1);
  EXPECT_FALSE(controller->isGrounded());
  seconds(1.5f);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet().y, 0, 0.01f);
  box("Kerb", {0, 0.1f, 5}, {4, 0.2f, 6});
  InputInjector::KeyDown(KeyCode::W);
  seconds(2);
  EXPECT_NEAR(feet().y, 0.2f, 0.01f) << "on top of the kerb";
  EXPECT_GT(feet().z, 2.5f);
}

TEST_F(CharacterTest, StepTowardReachesTheTargetWithoutOvershooting) {
  const Vec3 target{3, 0, -4};
  int frame = 0;
  while (!controller->StepToward(target) && frame < 600) {
    frames(1);
    ++frame;
  }
  ASSERT_LT(frame, 600) << "never arrived";
  EXPECT_NEAR(glm::distance(feet(), target), 0, controller->stoppingDistance);
  // 5 m at 2.5 m/s with no axis ramp: two seconds, and it stays put once there.
  EXPECT_NEAR(frame, 120, 3);
  const Vec3 arrived = feet();
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(controller->StepToward(target));
    frames(1);
  }
  EXPECT_NEAR(glm::distance(feet(), arrived), 0, 1e-4f);
}

TEST_F(CharacterTest, ScenarioCallsStepTowardByName) {
  std::vector<engine::Json> args{engine::Json::array({0, 0, 2})};
  engine::Json result;
  ASSERT_TRUE(engine::CallOperation(*controller, "StepToward", args, &result));
  EXPECT_EQ(result, false);
  frames(1);
  EXPECT_GT(feet().z, 0);
}

TEST_F(CharacterTest, FigureWithoutCapsuleIsReportedAndLeftAlone) {
  GameObject* statue = GameObject::Create("Statue");
  statue->AddComponent<ThirdPersonController>();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Statue"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("CapsuleCollider"), std::string::npos) << errors[0];
  InputInjector::KeyDown(KeyCode::W);
  seconds(1);
  EXPECT_EQ(statue->transform().position(), Vec3(0, 0, 0));
}

TEST_F(CharacterTest, FollowCameraKeepsItsHeadingAndTheSharedPitch) {
  GameObject* camera = GameObject::Create("PlayerCamera");
  auto* follow = camera->AddComponent<ThirdPersonCamera>();
  follow->target = &mother->transform();
  camera->transform().setEulerAngles({0, 90, 0});
  auto* offset = engine::Statics::Find("ThirdPersonCamera.verticalOffset");
  ASSERT_NE(offset, nullptr);
  engine::LoadContext ctx;
  offset->set(30, ctx);
  frames(1);
  const Vec3 pivot{0, follow->pivotHeight, 0};
  const Vec3 toPivot = pivot - camera->transform().position();
  EXPECT_NEAR(engine::Magnitude(toPivot), follow->distance, 1e-3f);
  EXPECT_NEAR(glm::distance(engine::Normalized(toPivot), camera->transform().forward()), 0, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().x, 30, 0.01f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 90, 0.01f);
}

// A following camera starts behind its figure: when it is switched on (a level
// starts, another figure takes over) and when the figure is put somewhere.
TEST_F(CharacterTest, FollowCameraStartsBehindItsFigure) {
  mother->transform().setEulerAngles({0, 180, 0});
  GameObject* camera = GameObject::Create("PlayerCamera");
  auto* follow = camera->AddComponent<ThirdPersonCamera>();
  follow->target = &mother->transform();
  follow->headingFollow = 120;
  frames(1);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 180, 0.01f);
  mother->transform().SetPositionAndRotation({20, 0, 5}, engine::Euler(0, 90, 0));
  frames(1);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 90, 0.01f);
}

class FollowCameraTest : public CharacterTest {
 protected:
  FollowCameraTest() {
    camera = GameObject::Create("PlayerCamera");
    follow = camera->AddComponent<ThirdPersonCamera>();
    follow->target = &mother->transform();
    follow->distance = 4.2f;
    follow->headingFollow = 120;
    controller->cam = &camera->transform();
    frames(1);
  }
  Vec3 eye() const { return camera->transform().position(); }
  float heading() const { return camera->transform().eulerAngles().y; }
  // Nothing between the camera and the figure's feet, waist and head, and
  // the camera itself in no collider (trigger zones count when `triggers`).
  ::testing::AssertionResult seesWholeFigure(bool triggers = true) const {
    for (const float h : {0.1f, 0.9f, 1.7f}) {
      const Vec3 point = feet() + Vec3(0, h, 0);
      const Vec3 to = eye() - point;
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(point, to, hit, engine::Magnitude(to), triggers) &&
          hit.collider->name() != "Mother")
        return ::testing::AssertionFailure()
               << "'" << hit.collider->name() << "' hides the figure " << h << " m up";
      if (engine::Physics::Raycast(eye(), -to, hit, engine::Magnitude(to), triggers) &&
          hit.collider->name() != "Mother" && hit.distance < 0.05f)
        return ::testing::AssertionFailure() << "the camera is in '" << hit.collider->name() << "'";
    }
    return ::testing::AssertionSuccess();
  }

  GameObject* camera;
  ThirdPersonCamera* follow;
};

// The camera hangs behind the figure on a string: it comes round behind a
// figure that walks across its view, and the moment the key is let go it
// stops turning, so the next press means the same direction as the last.
TEST_F(FollowCameraTest, TrailsAWalkingFigureAndSettlesWhenTheKeyIsLetGo) {
  const float start = heading();
  InputInjector::KeyDown(KeyCode::D);
  seconds(2);
  const float walking = engine::DeltaAngle(start, heading());
  EXPECT_GT(walking, 20) << "pulled round towards the way she walks";
  InputInjector::KeyUp(KeyCode::D);
  const float released = heading();
  seconds(2);
  EXPECT_LT(std::abs(engine::DeltaAngle(released, heading())), 6)
      << "turns only as far as her last steps pull it";
  const float still = heading();
  seconds(2);
  EXPECT_EQ(heading(), still) << "a figure standing still leaves the camera still";
}

// Against a wall of a small room the camera rises and looks down over it
// instead of closing in on her head; a wall beside the line of sight counts
// as well as one behind, and a door leaf (a trigger tagged as a camera
// blocker) as well as a wall; a task zone does not.
TEST_F(FollowCameraTest, KeepsTheWholeFigureInViewAgainstWallsAndDoorLeaves) {
  struct Case {
    const char* what;
    Vec3 center, size;
    const char* tag;  // nullptr: a solid wall; otherwise a trigger with this tag
    bool blocks;
  };
  const Case cases[] = {
      {"wall right behind", {0, 1.4f, -1.2f}, {6, 2.8f, 0.2f}, nullptr, true},
      {"jamb beside the line of sight", {0.65f, 1.4f, -2.5f}, {1, 2.8f, 1}, nullptr, true},
      {"door leaf behind", {0, 1.05f, -1.5f}, {1.7f, 2.1f, 0.08f}, "CameraBlocker", true},
      {"task zone behind", {0, 1, -1.5f}, {2, 2, 2}, "Untagged", false},
  };
  const float open = engine::Magnitude(eye() - Vec3(0, follow->pivotHeight, 0));
  ASSERT_NEAR(open, follow->distance, 1e-3f);
  for (const Case& c : cases) {
    GameObject& thing = box("Thing", c.center, c.size);
    if (c.tag) {
      thing.GetComponent<engine::BoxCollider>()->isTrigger = true;
      thing.tag = c.tag;
    }
    seconds(1);
    EXPECT_TRUE(seesWholeFigure(c.blocks)) << c.what;
    const float boom = engine::Magnitude(eye() - Vec3(0, follow->pivotHeight, 0));
    if (c.blocks) {
      EXPECT_GT(follow->rise(), 10) << c.what << ": rises over it";
      EXPECT_GT(boom, follow->minDistance - 0.3f) << c.what << ": not on top of her head";
    } else {
      EXPECT_NEAR(follow->rise(), 0, 0.05f) << c.what;
      EXPECT_NEAR(boom, open, 0.01f) << c.what;
    }
    engine::Destroy(&thing);
    seconds(2);
    EXPECT_LT(follow->rise(), 1) << c.what << ": comes down again in the open";
  }
}

// She has walked up to a wall with the camera's place behind it, too close
// for any rise to clear: the camera swings round to look at her from the
// room instead of standing on her head.
TEST_F(FollowCameraTest, SwingsRoundWhenPressedAgainstAWallBetweenItAndHer) {
  box("Wall", {0, 1.4f, -0.45f}, {6, 2.8f, 0.2f});
  seconds(2);
  EXPECT_TRUE(seesWholeFigure());
  EXPECT_GT(engine::Magnitude(eye() - Vec3(0, follow->pivotHeight, 0)), follow->minDistance - 0.3f);
  EXPECT_GT(std::abs(engine::DeltaAngle(0, heading())), 30) << "turned off the wall";
}

// A room 3 m square with a doorway: turned every way, the camera keeps her
// whole in view and never stands in a wall.
TEST_F(FollowCameraTest, SmallRoomAtEveryHeading) {
  box("North", {0, 1.4f, 1.5f}, {3, 2.8f, 0.2f});
  box("South", {0, 1.4f, -1.5f}, {3, 2.8f, 0.2f});
  box("East", {1.5f, 1.4f, 0}, {0.2f, 2.8f, 3});
  box("WestA", {-1.5f, 1.4f, 1}, {0.2f, 2.8f, 1});
  box("WestB", {-1.5f, 1.4f, -1}, {0.2f, 2.8f, 1});
  for (float yaw = 0; yaw < 360; yaw += 45) {
    camera->transform().setEulerAngles({20, yaw, 0});
    mother->transform().setPosition({0.5f, 0, 0.3f});
    seconds(1);
    EXPECT_TRUE(seesWholeFigure()) << "camera heading " << yaw;
  }
}

// A doorway 1.8 m wide in a wall along z, from the hall (x > 0) into a room.
// Walks that cut the corner of the door frame, as a player's or the bot's
// straight line does, pass without sticking; a bed is walked round, not onto.
class DoorwayTest : public CharacterTest {
 protected:
  DoorwayTest() {
    box("WallSouth", {0, 1.4f, -1.5f}, {0.2f, 2.8f, 3});
    box("WallNorth", {0, 1.4f, 4.5f}, {0.2f, 2.8f, 5.4f});
  }
  // Steps the figure to `target` for at most `s` seconds; true when there.
  bool reach(Vec3 target, float s) {
    for (int frame = 0; frame < s * 60; ++frame) {
      if (controller->StepToward(target)) return true;
      frames(1);
    }
    return false;
  }
};

TEST_F(DoorwayTest, PassesTheDoorwayCuttingTheFrameCorner) {
  struct Case {
    Vec3 from, to;
  };
  // The opening runs from z = 0 to z = 1.8.
  const Case cases[] = {
      {{0.6f, 0, 0.9f}, {-1.4f, 0, 3}},   // diagonally past the north jamb
      {{0.6f, 0, 0.9f}, {-2, 0, -1.5f}},  // and past the south one
      {{2, 0, 0.4f}, {-2, 0, 0.4f}},      // straight in, a shoulder on the frame
      {{2, 0, 1.45f}, {-2, 0, 1.45f}},   {{-2, 0, 3}, {2, 0, -1}},  // back out, corner to corner
  };
  for (const Case& c : cases) {
    mother->transform().setPosition(c.from);
    frames(1);
    EXPECT_TRUE(reach(c.to, 6)) << "from " << Show(c.from) << " to " << Show(c.to) << " stuck at "
                                << Show(feet());
  }
}

// Pressed straight into the wall beside the opening (a kitchen door's leaf
// lies open along it there, and the leaf is no wall to her): where the wall
// ends within about her width she slides into the doorway and through; where
// it runs on further, she stands at it.
TEST_F(DoorwayTest, PressedIntoTheWallBesideTheOpeningSlidesIn) {
  GameObject* camera = GameObject::Create("PlayerCamera");
  camera->transform().setEulerAngles({20, 90, 0});  // W walks +X, into the hall
  controller->cam = &camera->transform();
  struct Case {
    float z;  // beside the opening (z 0 to 1.8)
    bool through;
  };
  const Case cases[] = {{-0.15f, true}, {-0.4f, true},  {1.95f, true},
                        {2.2f, true},   {-0.8f, false}, {2.7f, false}};
  for (const Case& c : cases) {
    mother->transform().SetPositionAndRotation({-0.45f, 0, c.z}, engine::IdentityQuat());
    frames(1);
    hold(KeyCode::W, 2);
    seconds(0.5f);
    if (c.through)
      EXPECT_GT(feet().x, 0.5f) << "from z " << c.z << ", stuck at " << Show(feet());
    else
      EXPECT_NEAR(glm::distance(feet(), Vec3(-0.42f, 0, c.z)), 0, 0.05f)
          << "from z " << c.z << ", went to " << Show(feet());
  }
}

// A bed 0.5 m high (above the step height) in the way: she walks round it
// or stops at it, but never ends up standing on it, even cutting its corner.
TEST_F(DoorwayTest, NeverClimbsOntoABed) {
  box("Bed", {-3, 0.25f, 4}, {2.2f, 0.5f, 3.6f});
  for (const Vec3 to : {Vec3(-3, 0, 4), Vec3(-5, 0, 6.1f), Vec3(-4.2f, 0, 1.9f)}) {
    mother->transform().setPosition({-1.5f, 0, 2});
    frames(1);
    reach(to, 4);
    EXPECT_NEAR(feet().y, 0, 0.01f) << "towards " << Show(to) << ", at " << Show(feet());
  }
}

}  // namespace
}  // namespace kits::testing
