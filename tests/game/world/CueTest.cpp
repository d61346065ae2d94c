/*
 * Checks the world's visual cues, such as blinking arrows, footprints, spinning items, sprite
 * animation and fill bars, by running frames of known length and reading colours, angles or
 * sprites afterwards. CueTest supplies frames of 1/8 s and a helper for coloured sprites; the
 * parameterized tests build on it. Components start in the first frame, at 0.125 s, so delays
 * count from there and not from zero. Many expectations depend on this exact frame count, so
 * inserting a frame shifts what the later checks see.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/world/AnimationOnStart.hpp"
#include "game/world/ArrowHighlight.hpp"
#include "game/world/ArrowHighlightk.hpp"
#include "game/world/CarDoorSpot.hpp"
#include "game/world/Direction_Arroq.hpp"
#include "game/world/FillImage.hpp"
#include "game/world/FootStepHigh.hpp"
#include "game/world/FootStepHighlight.hpp"
#include "game/world/ItemRotationScript.hpp"
#include "game/world/Rotate.hpp"
#include "game/world/SpritesImageAnimation.hpp"
#include "game/world/changercolor.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace world_test {
namespace {

using engine::Color;
using engine::SpriteRenderer;

const Color kWhite = Color::white(), kGreen = Color::green(), kRed = Color::red();
const Color kBlue = Color::blue();

class CueTest : public WorldObjectsTest {
 protected:
  // Frames of 1/8 s, exact in binary, so schedules land on whole frames.
  void eighths(int n) { frames(n, 0.125); }
  // The colour is set before any frame runs, so a cue sees it as the sprite's starting colour.
  SpriteRenderer* sprite(const std::string& name, Color color) {
    auto* r = object(name)->AddComponent<SpriteRenderer>();
    r->color = color;
    return r;
  }
};

// The checks fall at 0.375 s and then at 0.875, 1.375, 1.875 and 2.375 s, so exactly one change
// lies between neighbours. Blue is neither of the blink colours: it becomes white first and
// alternates with green from then on.
TEST_F(CueTest, ArrowBlinksEveryHalfSecondAndAStrayColourTurnsWhiteFirst) {
  auto* arrow = sprite("Arrow", kBlue);
  object("Cue")->AddComponent<ArrowHighlight>()->Arrow = arrow;
  eighths(3);
  EXPECT_EQ(arrow->color, kBlue);
  for (Color expected : {kWhite, kGreen, kWhite, kGreen}) {
    eighths(4);
    EXPECT_EQ(arrow->color, expected) << engine::Time::time();
  }
}

// Toggles are due at 0.125 + 0.5 = 0.625 s, the fifth frame, and at 1.125 s, the ninth. White
// turns green while any other colour turns white, so red joins the blink in step with green.
TEST_F(CueTest, ArrowRowTogglesEachArrowFromItsOwnColour) {
  auto* white = sprite("A", kWhite);
  auto* green = sprite("B", kGreen);
  auto* red = sprite("C", kRed);
  object("Cue")->AddComponent<ArrowHighlightk>()->Arrow = {white, green, red};
  eighths(5);  // started on the first frame: the first toggle is half a second later
  EXPECT_EQ(white->color, kGreen);
  EXPECT_EQ(green->color, kWhite);
  EXPECT_EQ(red->color, kWhite);
  eighths(4);
  EXPECT_EQ(white->color, kWhite);
  EXPECT_EQ(green->color, kGreen);
  EXPECT_EQ(red->color, kGreen);
}

// With steps of 0.8 s from the start at 0.125 s, the first is due at 0.925 s and shows in the
// frame at 1 s. The second is due at 1.725 s and shows at 1.75 s; counted from the late frame
// instead, it would be due at 1.8 s and miss the last check.
TEST_F(CueTest, FootprintPairAlternatesEveryEightTenths) {
  auto* left = sprite("Left", kWhite);
  auto* right = sprite("Right", kWhite);
  auto* cue = object("Cue")->AddComponent<FootStepHigh>();
  cue->footimg = left;
  cue->footimg1 = right;
  eighths(7);  // started at 1/8 s; 0.875 s
  EXPECT_EQ(left->color, kWhite);
  EXPECT_EQ(right->color, kWhite);
  eighths(1);  // 1 s
  EXPECT_EQ(left->color, kGreen);
  EXPECT_EQ(right->color, kWhite);
  eighths(6);  // 1.75 s
  EXPECT_EQ(left->color, kWhite);
  EXPECT_EQ(right->color, kGreen);
}

struct TrailCase {
  const char* label;
  int prints;
  // Index of the one green print after each step; the list's length also sets how many steps are
  // checked.
  std::vector<int> litAfterEachStep;
};

class FootTrailTest : public CueTest, public ::testing::WithParamInterface<TrailCase> {};

// Steps come 0.5 s after the start and then every quarter second; the first
// lights index 1.
TEST_P(FootTrailTest, LightsOnePrintAtATimeAlongTheTrail) {
  std::vector<SpriteRenderer*> prints;
  auto* cue = object("Trail")->AddComponent<FootStepHighlight>();
  for (int i = 0; i < GetParam().prints; ++i) {
    prints.push_back(sprite("Print" + std::to_string(i), kBlue));
    cue->footsprite.push_back(prints.back());
  }
  // A quarter second is two frames of 1/8 s, which is why the loop below advances by two for each
  // step.
  cue->directionspeed = 0.25f;
  eighths(4);  // started at 1/8 s
  for (auto* p : prints) EXPECT_EQ(p->color, kBlue);
  // This frame is at 0.625 s, half a second after the start, so the first step has just happened.
  // From here on no print is blue: the unlit ones are white.
  eighths(1);
  for (int lit : GetParam().litAfterEachStep) {
    for (int i = 0; i < GetParam().prints; ++i)
      EXPECT_EQ(prints[i]->color, i == lit ? kGreen : kWhite)
          << "print " << i << " at " << engine::Time::time();
    eighths(2);
  }
}

// Three prints light 1, 2, then wrap to 0 and go on to 1. With one print the first index, 1,
// already wraps to 0, so the same print stays lit.
INSTANTIATE_TEST_SUITE_P(Trails, FootTrailTest,
                         ::testing::Values(TrailCase{"Three", 3, {1, 2, 0, 1}},
                                           TrailCase{"One", 1, {0, 0, 0}}),
                         [](const auto& tested) { return std::string(tested.param.label); });

// Without a target the pointer keeps its heading along +z. The target is created after the pointer
// has started, so a search made only at the start would miss it.
TEST_F(CueTest, PointerFacesTheTaggedTargetAndFindsALateOne) {
  GameObject* pointer = object("Pointer");
  pointer->AddComponent<Direction_Arroq>();
  eighths(2);
  EXPECT_NEAR(engine::Distance(pointer->transform().forward(), {0, 0, 1}), 0, 1e-4);
  GameObject* target = object("Goal", {10, 0, 0});
  target->tag = "target";
  eighths(1);
  EXPECT_NEAR(engine::Distance(pointer->transform().forward(), {1, 0, 0}), 0, 1e-4);
  // Moving the target from +x to -z asks for a quarter turn, and a single frame must complete it:
  // the pointer snaps and does not ease.
  target->transform().setPosition({0, 0, -4});
  eighths(1);
  EXPECT_NEAR(engine::Distance(pointer->transform().forward(), {0, 0, -1}), 0, 1e-4);
}

// A sprite turns white for one step and red for the next, then the chase moves on, leaving it red.
// Two sprites therefore take four steps, and the fifth moment shows the first one white again
// while the second is still red.
TEST_F(CueTest, ColourChaseRunsAlongTheRowAndStartsOver) {
  auto* first = sprite("First", kBlue);
  auto* second = sprite("Second", kBlue);
  auto* chase = object("Chase")->AddComponent<changercolor>();
  chase->imcolor = {&first->gameObject(), &second->gameObject()};
  chase->delaytime = 0.25f;
  struct Moment {
    Color first, second;
  };
  // Each moment is a quarter second after the previous one.
  const Moment moments[] = {{kWhite, kBlue}, {kRed, kBlue},  {kRed, kWhite},
                            {kRed, kRed},    {kWhite, kRed}, {kRed, kRed}};
  // The first sprite is white in the very first frame, so the chase begins without an initial
  // delay.
  eighths(1);
  for (const Moment& m : moments) {
    EXPECT_EQ(first->color, m.first) << engine::Time::time();
    EXPECT_EQ(second->color, m.second) << engine::Time::time();
    eighths(2);
  }
}

TEST_F(CueTest, ColourChaseOverNothingEndsAndABareObjectIsReported) {
  object("Empty")->AddComponent<changercolor>();
  eighths(3);  // would never return if the empty row were chased
  EXPECT_TRUE(errors.empty());

  // The errors were still empty above, so the entry read below comes from this object. The message
  // must give the index in imcolor, which tells a scene's author which entry to look at.
  GameObject* bare = object("Bare");
  object("Chase")->AddComponent<changercolor>()->imcolor = {bare};
  eighths(1);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("imcolor[0] has no SpriteRenderer"), std::string::npos) << errors[0];
}

// One frame turns 1.5 x 2 = 3 degrees, so ten frames make 30. The next ten are five times as long
// and still add only 30.
TEST_F(CueTest, RotateTurnsBySpeedTimesDirectionEachFrame) {
  GameObject* spinner = object("Spinner");
  auto* rotate = spinner->AddComponent<Rotate>();
  rotate->speed = 1.5f;
  rotate->Direct = {0, 2, 0};
  frames(10, 0.01);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 30, 1e-3);
  frames(10, 0.05);  // per frame, whatever the frame time
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 60, 1e-3);
}

struct SpinCase {
  const char* label;
  // Zero leaves the component's own default speed in place, which the "Default" case expects to be
  // 50 degrees per second.
  int speed;
  float yawAfterOneSecond;
};

class ItemSpinTest : public CueTest, public ::testing::WithParamInterface<SpinCase> {};

// Runs on physics steps: 50 steps of 0.02 s are one second, so the yaw changes by the speed
// itself. The first five steps let the component start, and the turn is measured from there.
TEST_P(ItemSpinTest, PickUpTurnsAboutWorldUpPerSecond) {
  GameObject* item = object("Coin");
  item->transform().setEulerAngles({30, 0, 0});  // lying flat: own axes differ from world
  auto* spin = item->AddComponent<ItemRotationScript>();
  if (GetParam().speed != 0) spin->speed = GetParam().speed;
  steps(5);
  const float before = item->transform().eulerAngles().y;
  steps(50);  // 50 physics steps of 0.02 s
  // DeltaAngle gives the signed shortest turn, so a backwards spin reads as -30 even where the
  // reported angle wraps at 360.
  EXPECT_NEAR(engine::DeltaAngle(before, item->transform().eulerAngles().y),
              GetParam().yawAfterOneSecond, 1e-2);
  // Turning about world up keeps the tilt at 30 degrees; turning about the item's own tilted axis
  // would not.
  EXPECT_NEAR(item->transform().eulerAngles().x, 30, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ItemSpinTest,
                         ::testing::Values(SpinCase{"Default", 0, 50},
                                           SpinCase{"Backwards", -30, -30}),
                         [](const auto& tested) { return std::string(tested.param.label); });

// The second activation is checked without running a frame, so the state has to be played by the
// activation itself and not by a later update.
TEST_F(CueTest, AnimationOnStartPlaysItsStateEachTimeTheObjectIsActivated) {
  GameObject* figure = object("Figure");
  figure->SetActive(false);
  engine::Animator* anim = animator(figure, {"Idle", "Wave"});
  figure->AddComponent<AnimationOnStart>()->AnimationName = "Wave";
  figure->SetActive(true);
  eighths(1);
  EXPECT_EQ(anim->currentState(), "Wave");
  anim->Play("Idle");
  figure->SetActive(false);
  figure->SetActive(true);
  EXPECT_EQ(anim->currentState(), "Wave");
}

// The index is the whole part of game time x 10, modulo the three sprites: 0.125 s gives 1.25, so
// f1; 0.375 s gives 3.75, so 3 wraps to f0; 0.5 s gives 5, so f2. Frames of 1/8 s are longer than
// a sprite's tenth, so some sprites are skipped.
TEST_F(CueTest, SpriteAnimationShowsTenFramesPerSecondLooping) {
  auto* shown = sprite("Flag", kWhite);
  auto* anim = shown->gameObject().AddComponent<SpritesImageAnimation>();
  for (const char* name : {"f0", "f1", "f2"}) {
    engine::Sprite frame;
    frame.name = name;
    anim->AnimatedImage.push_back(std::make_shared<engine::Sprite>(frame));
  }
  // Frame times 1/8 s apart: game time × 10 = 1.25, 2.5, 3.75, 5, 6.25, ...
  for (const char* expected : {"f1", "f2", "f0", "f2", "f0", "f1", "f2", "f1"}) {
    eighths(1);
    ASSERT_TRUE(shown->sprite);
    EXPECT_EQ(shown->sprite->name, expected) << engine::Time::time();
  }
}

// Three frames must give a single error: the component disables itself after reporting, so the
// message does not repeat each frame.
TEST_F(CueTest, SpriteAnimationWithoutSpritesIsReportedAndStandsStill) {
  auto* anim = sprite("Flag", kWhite)->gameObject().AddComponent<SpritesImageAnimation>();
  eighths(3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Flag': AnimatedImage has no sprites"), std::string::npos);
  EXPECT_FALSE(anim->enabled());
}

struct FillCase {
  const char* label;
  float speed;
  int framesToFull;  // frames of 1/8 s
};

// Speed 2 adds 0.25 a frame and reaches exactly 1 in the fourth. Speed 3 adds 0.375: 0.75 after
// two frames, then 1.125, which is clamped to 1.
class FillImageTest : public CueTest, public ::testing::WithParamInterface<FillCase> {};

// Clamping lands the fill on exactly 1; after that it never fills again.
TEST_P(FillImageTest, FillsOnceAtSpeedPerSecond) {
  GameObject* go = object("Bar");
  auto* image = go->AddComponent<engine::Image>();
  image->fillAmount = 0;
  go->AddComponent<FillImage>()->Speed = GetParam().speed;
  eighths(GetParam().framesToFull - 1);
  EXPECT_LT(image->fillAmount, 1);
  EXPECT_GT(image->fillAmount, 0);
  eighths(1);
  EXPECT_EQ(image->fillAmount, 1);
  // Lowering the bar by hand shows that the component has finished: were it still filling, four
  // more frames would raise the value.
  image->fillAmount = 0.25f;
  eighths(4);
  EXPECT_EQ(image->fillAmount, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FillImageTest,
                         ::testing::Values(FillCase{"Exact", 2, 4}, FillCase{"Overshoot", 3, 3}),
                         [](const auto& tested) { return std::string(tested.param.label); });

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

// The boarding spot stands beside the parked car's door however the car was
// parked, level on the ground, and follows the car when it is parked again.
TEST_F(CueTest, BoardingSpotStandsBesideTheParkedCarsDoor) {
  GameObject* car = object("DummyCar");
  GameObject* spot = object("BacktocarTrigger");
  // Inactive while car and offset are assigned, so the component does not run without its car.
  spot->SetActive(false);
  auto* door = spot->AddComponent<CarDoorSpot>();
  door->car = &car->transform();
  door->offset = {-1.7f, 0, 0.2f};
  // The car's pose, then the world position expected for the spot.
  struct Parked {
    engine::Vec3 at;
    engine::Vec3 euler;
    engine::Vec3 spot;
  };
  // The offset turns with the car's yaw only. At 90 degrees (-1.7, 0, 0.2) becomes (0.2, 0, 1.7),
  // and added to (10, 0, -5) that gives (10.2, 0, -3.3). In the tilted case the spot keeps the
  // car's height of 0.3; applying the roll of 5 degrees as well would move it by about 0.15.
  const Parked cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {-1.7f, 0, 0.2f}},
      {{10, 0, -5}, {0, 90, 0}, {10.2f, 0, -3.3f}},
      {{-25, 0, -22}, {0, 180, 0}, {-23.3f, 0, -22.2f}},
      // a car that came to rest on a kerb, tilted: the spot stays level
      {{4, 0.3f, 4}, {8, -90, 5}, {3.8f, 0.3f, 2.3f}},
  };
  spot->SetActive(true);
  // The same spot serves all poses, so each round also shows that it follows the car within one
  // frame of being moved.
  for (const Parked& p : cases) {
    car->transform().SetPositionAndRotation(p.at, engine::Euler(p.euler));
    frames(1);
    EXPECT_NEAR(glm::distance(spot->transform().position(), p.spot), 0, 1e-4f)
        << p.euler.y << ": at " << spot->transform().position().x << ","
        << spot->transform().position().z;
    EXPECT_NEAR(spot->transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(spot->transform().eulerAngles().z, 0, 1e-3f);
  }
}

}  // namespace
}  // namespace world_test
