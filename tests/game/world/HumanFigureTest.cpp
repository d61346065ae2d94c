// The figures built from primitives: built once under "Body", dressed in the
// scene's clothing material, posed by their animator, walking at the pace
// they really move; the cat, the snake and the car body.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Register.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Register.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Register.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Templates.hpp"
#include "game/world/CarBody.hpp"
#include "game/world/CatFigure.hpp"
#include "game/world/HeldInHand.hpp"
#include "game/world/HumanFigure.hpp"
#include "game/world/Register.hpp"
#include "game/world/SnakeFigure.hpp"
#include "tests/engine/core/Fixture.hpp"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// Puts figures made of simple shapes into a live test world and reads their transforms back. The
// usual course is to create an object, set up its components while it is inactive, activate it,
// advance some frames and then compare positions, angles or child counts. Human figures mainly
// come from one helper that also gives them an animator, and small accessors reach their parts by
// path. Expected heights, drops and strides are derived from the figure's proportions, so those
// checks scale with its size. The walking tests move the object itself and read the leg swing out
// of the pose, while the cat, snake, car and held-object tests share the same world and
// registrations.
constexpr double kFrame = 1.0 / 60;

class HumanFigureTest : public engine::testing::WorldTest {
 protected:
  // GoogleTest constructs a fixture object per test, so these registrations run again for each
  // test against the registry that instance() returns.
  HumanFigureTest() {
    auto& registry = engine::ComponentRegistry::instance();
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterRenderComponents(registry);
    RegisterWorldComponents(registry);
  }
  // A figure with the story's one-shot and held states on its base layer and
  // seven layers in all, so the carrying layer (6) exists.
  GameObject* person(BodyKind kind, engine::MaterialRef clothes = {},
                     engine::MaterialRef legs = {}) {
    GameObject* go = GameObject::Create(BodyKindName(kind));
    // The object stays inactive until the layers, kind and materials are set, so activation finds
    // them in place. Callers ask for parts straight after this method returns, before a frame has
    // run.
    go->SetActive(false);
    auto* animator = go->AddComponent<engine::Animator>();
    engine::AnimatorLayer base;
    base.defaultState = "Idle";
    // Length 0 with no next state marks a pose that is held; a positive length names the state
    // that follows. Pick, for example, lasts 1.2 s, or 72 frames at 60 a second, and then gives
    // way to Idle.
    const struct {
      const char* name;
      float length;
      const char* next;
    } states[] = {{"Idle", 0, ""},        {"Walk", 0, ""},
                  {"Sit", 0, ""},         {"Sittostand", 1.5f, "Idle"},
                  {"Pick", 1.2f, "Idle"}, {"Wash", 2, "Idle"},
                  {"awake", 3, "Idle"},   {"CookingF", 0, ""},
                  {"Sleep", 0, ""},       {"Talking", 0, ""},
                  {"Dead", 0, ""}};
    for (const auto& s : states) {
      engine::AnimatorState state;
      state.name = s.name;
      state.length = s.length;
      state.next = s.next;
      base.states.push_back(state);
    }
    animator->layers.push_back(base);
    // Starts at 1 because the base is layer 0, and runs up to and including kCarryingLayer so that
    // index is valid. Weight 0 keeps these layers out of the pose until a test raises one.
    for (int i = 1; i <= HumanFigure::kCarryingLayer; ++i) {
      engine::AnimatorLayer layer;
      layer.weight = 0;
      animator->layers.push_back(layer);
    }
    auto* figure = go->AddComponent<HumanFigure>();
    figure->kind = kind;
    figure->clothes = std::move(clothes);
    figure->legs = std::move(legs);
    go->SetActive(true);
    return go;
  }
  // The object must carry a HumanFigure, as those from person() do; the pointer is dereferenced
  // without a check.
  static HumanFigure& body(GameObject* go) { return *go->GetComponent<HumanFigure>(); }
  static engine::Animator& anim(GameObject* go) { return *go->GetComponent<engine::Animator>(); }
  // Gives a world position, so y is the height above the ground for a figure left at the origin.
  static Vec3 at(GameObject* go, const char* path) { return body(go).part(path).position(); }
  // Counts descendants at every depth but not t itself, so a leaf gives 0. Comparing two counts
  // shows whether a body was built twice.
  static int countBelow(const Transform& t) {
    int n = 0;
    for (const Transform* c : t.children()) n += 1 + countBelow(*c);
    return n;
  }
  static engine::MeshRenderer& renderer(GameObject* go, const char* path) {
    return *body(go).part(path).gameObject().GetComponent<engine::MeshRenderer>();
  }
};

// These paths start below "Body", as part() expects. A search with Find() from the figure's own
// transform needs the "Body/" prefix as well.
constexpr const char* kHandR = "Hips/Spine/ShoulderR/ElbowR/HandR";
constexpr const char* kHead = "Hips/Spine/Neck/Head";

TEST_F(HumanFigureTest, TheBodyIsBuiltOnceAsChildZeroWithNamedHands) {
  GameObject* go = GameObject::Create("Mother");
  GameObject* carry = GameObject::Create("CarryPoint");
  // This child exists before the figure is built, so the body has to be put ahead of it to become
  // child zero.
  carry->transform().SetParent(&go->transform(), false);
  GameObject* held = GameObject::Create("HandCollider");
  go->SetActive(false);
  auto* figure = go->AddComponent<HumanFigure>();
  figure->inRightHand.push_back(held);
  go->SetActive(true);

  Transform& root = go->transform();
  ASSERT_EQ(root.GetChild(0).gameObject().name, "Body");
  EXPECT_EQ(root.GetChild(1).gameObject().name, "CarryPoint");
  EXPECT_EQ(held->transform().parent(), &figure->part(kHandR));
  EXPECT_NO_THROW(figure->part("Hips/Spine/ShoulderL/ElbowL/HandL"));

  // The count includes the carry point and the held object. It must stay the same through running
  // frames, switching off and on, and copying.
  const int parts = countBelow(root);
  frames(30);
  go->SetActive(false);
  go->SetActive(true);
  frames(30);
  EXPECT_EQ(countBelow(root), parts);

  // A copy of the built figure keeps the body it came with and poses it.
  GameObject* copy = engine::Instantiate(*go);
  EXPECT_EQ(countBelow(copy->transform()), parts);
  EXPECT_EQ(copy->transform().GetChild(0).gameObject().name, "Body");
  // Hips is the one child directly under the body; building again into the copied body would add a
  // second.
  EXPECT_EQ(copy->transform().GetChild(0).childCount(), 1);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HumanFigureTest, ABodyTheSceneAuthoredIsBuiltIntoAndKeptFirst) {
  GameObject* go = GameObject::Create("Father");
  GameObject* carry = GameObject::Create("CarryPoint");
  carry->transform().SetParent(&go->transform(), false);
  GameObject* authored = GameObject::Create("Body");
  authored->transform().SetParent(&go->transform(), false);
  GameObject* prop = GameObject::Create("Newspaper");
  prop->transform().SetParent(&authored->transform(), false);
  go->SetActive(false);
  auto* figure = go->AddComponent<HumanFigure>();
  figure->inLeftHand.push_back(prop);
  go->SetActive(true);
  // The authored body was added after CarryPoint, so being first means it was moved there.
  // Comparing addresses proves it is the same object, and the child count of 2 below rules out a
  // second body beside it.
  EXPECT_EQ(&go->transform().GetChild(0), &authored->transform());
  EXPECT_EQ(go->transform().childCount(), 2);
  EXPECT_EQ(prop->transform().parent(), &figure->part("Hips/Spine/ShoulderL/ElbowL/HandL"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HumanFigureTest, ClothesReachTheTorsoAndTheLegsFollowTheKind) {
  auto mother = engine::Materials::current().shared("mother");
  auto trousers = engine::Materials::current().shared("trousers");
  struct Case {
    BodyKind kind;
    bool ownLegs;
    bool thighsInClothes;  // without their own legs material
  } cases[] = {{BodyKind::Woman, false, false},
               {BodyKind::Girl, false, false},
               {BodyKind::Man, false, true},
               {BodyKind::Boy, false, true},
               {BodyKind::Man, true, false}};
  for (const Case& c : cases) {
    // A null legs material means the figure has none of its own: the trouser wearers then use the
    // clothes material on the thighs, while the dress wearers do not.
    GameObject* go = person(c.kind, mother, c.ownLegs ? trousers : nullptr);
    const std::string label = BodyKindName(c.kind);
    EXPECT_EQ(renderer(go, "Hips/Spine/Torso").material, mother) << label;
    EXPECT_EQ(renderer(go, "Hips/Spine/Chest").material, mother) << label;
    EXPECT_EQ(renderer(go, "Hips/Spine/ShoulderR/UpperArmR").material, mother) << label;
    const auto& thigh = renderer(go, "Hips/HipL/ThighL").material;
    EXPECT_EQ(thigh == mother, c.thighsInClothes) << label;
    if (c.ownLegs) {
      EXPECT_EQ(thigh, trousers) << label;
    }
    // The skirt must be present exactly when WearsDress says so, whichever legs material was
    // given.
    EXPECT_EQ(body(go).part("Hips").Find("Skirt") != nullptr, WearsDress(c.kind)) << label;
  }
  // The level's change of clothes sets a texture on the shared material: it shows on the body.
  GameObject* go = person(BodyKind::Woman, mother);
  mother->setMainTexture(engine::Textures::Find("checker"));
  EXPECT_EQ(renderer(go, "Hips/Spine/Torso").material->mainTexture(), mother->mainTexture());
}

TEST_F(HumanFigureTest, ProportionsFollowTheKind) {
  // A height of 0 asks for the kind's own height; a positive one replaces it, as the 1.5 m girl
  // below shows.
  const auto woman = ProportionsOf(BodyKind::Woman, 0);
  const auto man = ProportionsOf(BodyKind::Man, 0);
  const auto boy = ProportionsOf(BodyKind::Boy, 0);
  EXPECT_GT(man.height, woman.height);
  EXPECT_GT(woman.height, boy.height);
  EXPECT_GT(man.shoulderHalf, woman.shoulderHalf);
  // Compares head size relative to height, since a child's head is smaller in metres yet larger in
  // proportion.
  EXPECT_GT(boy.head / boy.height, woman.head / woman.height);
  EXPECT_FLOAT_EQ(ProportionsOf(BodyKind::Girl, 1.5f).height, 1.5f);

  // The built figure stands as tall as its proportions say, on its soles.
  GameObject* go = person(BodyKind::Man);
  frames(2);
  // The head's position is its lower end, so the head's size is added to reach the crown. The 6%
  // allowance is about 0.11 m on a 1.8 m figure.
  const float top = at(go, kHead).y + man.head;
  EXPECT_NEAR(top, man.height, 0.06f * man.height);
  // The ankle lying at its own height above y = 0 is what puts the soles on the ground.
  EXPECT_NEAR(at(go, "Hips/HipL/KneeL/AnkleL").y, man.ankle, 0.01f);
}

TEST_F(HumanFigureTest, ThePoseFollowsTheState) {
  const auto p = ProportionsOf(BodyKind::Woman, 0);
  struct Case {
    const char* state;
    float after;     // seconds
    float hipsDrop;  // how far the hips are below standing, about
    float tolerance;
    bool lying;
    const char* before = nullptr;  // a state played first, for a while
  } cases[] = {
      {"Idle", 1, 0, 0.03f, false},
      {"Sit", 1, p.thigh, 0.03f, false},
      {"Dead", 2, p.hipHeight - 0.07f * p.height, 0.05f, true},
      {"awake", 0.35f, p.hipHeight - 0.07f * p.height, 0.05f, true},  // still lying
      {"awake", 2.5f, p.hipHeight - 0.07f * p.height, 0.05f, false},  // sat up
      {"Sittostand", 1.4f, 0, 0.03f, false},                          // up again, near its end
      {"bool Dead", 2, p.hipHeight - 0.07f * p.height, 0.05f, true},  // a passer-by hit by the car
      // Talking keeps the posture: mumbling from bed, talking at the table.
      {"Talking", 1, p.hipHeight - 0.07f * p.height, 0.05f, true, "Sleep"},
      {"Talking", 1, p.thigh, 0.03f, false, "Sit"},
      {"Talking", 1, 0, 0.03f, false, "Idle"},
  };
  // Each row gets a new figure, so no pose or animator state carries over from the row before.
  for (const Case& c : cases) {
    GameObject* go = person(BodyKind::Woman);
    frames(2);
    if (c.before) {
      anim(go).Play(c.before);
      frames(static_cast<int>(1 / kFrame));
    }
    // "bool Dead" is a marker in the table, not a state: it sets the animator's parameter instead
    // of playing a state by name. The std::string makes this a comparison of text rather than of
    // pointers.
    if (std::string(c.state) == "bool Dead")
      anim(go).SetBool("Dead", true);
    else
      anim(go).Play(c.state);
    // The cast drops the fraction: 2.5 s gives 150 frames, while 0.35f, stored slightly below
    // 0.35, gives 20 and not 21.
    frames(static_cast<int>(c.after / kFrame));
    const std::string label =
        std::string(c.before ? c.before : "") + " " + c.state + " after " + std::to_string(c.after);
    // The drop is measured from the standing hip height. The lying rows expect hipHeight - 0.07 *
    // height, which leaves the hips 0.07 * height above the ground, about 0.11 m for a 1.6 m
    // figure.
    EXPECT_NEAR(p.hipHeight - at(go, "Hips").y, c.hipsDrop, c.tolerance) << label;
    // Lying flat: the head no higher than the hips; otherwise well above them.
    const float headOverHips = at(go, kHead).y - at(go, "Hips").y;
    // The two limits leave a gap between 0.08 and 0.25 of the height, so a half-raised figure
    // passes as neither lying nor upright.
    if (c.lying)
      EXPECT_LT(headOverHips, 0.08f * p.height) << label;
    else
      EXPECT_GT(headOverHips, 0.25f * p.height) << label;
    engine::Destroy(go);
    frames(1);
  }
}

TEST_F(HumanFigureTest, HandsGoWhereTheTaskIs) {
  const auto p = ProportionsOf(BodyKind::Woman, 0);
  GameObject* go = person(BodyKind::Woman);
  frames(2);
  // Taken while idle, as the height the hand must come back to after the one-shot.
  const Vec3 restHand = at(go, kHandR);

  anim(go).Play("Pick");
  // 36 frames are 0.6 s, half of Pick's 1.2 s.
  frames(36);  // half-way: bent over, reaching down
  EXPECT_LT(at(go, kHandR).y, at(go, "Hips/HipR/KneeR").y + 0.1f);
  // 126 frames, or 2.1 s, have now passed since Play, which leaves about 0.9 s after Pick's end
  // for the arm to settle.
  frames(90);  // the one-shot has gone back to Idle
  EXPECT_EQ(anim(go).currentState(), "Idle");
  EXPECT_NEAR(at(go, kHandR).y, restHand.y, 0.05f);

  anim(go).Play("Wash");
  // One second in is the middle of Wash's two, so the hand is measured while the state is still
  // running.
  frames(60);
  EXPECT_NEAR(at(go, kHandR).y, at(go, kHead).y, 0.15f * p.height);

  // Cuts Wash short so that the Cooking parameter is tested over Idle, without a cooking state
  // being played.
  anim(go).Play("Idle");
  anim(go).SetFloat("Cooking", 1);
  frames(60);
  // Stirring: the hand is out in front and keeps moving.
  const Vec3 a = go->transform().InverseTransformPoint(at(go, kHandR));
  frames(20);
  // Both samples are in the figure's own space, where z points ahead, so the difference is the
  // hand's movement relative to the body.
  const Vec3 b = go->transform().InverseTransformPoint(at(go, kHandR));
  EXPECT_GT(a.z, 0.15f * p.height);
  EXPECT_GT(glm::length(a - b), 0.02f);

  // Cooking is switched off first so that the stirring pose does not mix with the carrying one
  // measured next.
  anim(go).SetFloat("Cooking", 0);
  anim(go).SetLayerWeight(HumanFigure::kCarryingLayer, 1);
  frames(60);
  for (const char* hand : {kHandR, "Hips/Spine/ShoulderL/ElbowL/HandL"}) {
    const Vec3 local = go->transform().InverseTransformPoint(at(go, hand));
    EXPECT_GT(local.z, 0.15f * p.height) << hand;
    EXPECT_GT(at(go, hand).y, at(go, "Hips").y) << hand;
  }
}

// Moves the figure along its facing at `speed` for `seconds` and records the
// left and right hip swings each frame.
struct Swings {
  // Entry i of both lists comes from the same frame, so they can be compared index by index.
  std::vector<float> left, right;
};

class WalkTest : public HumanFigureTest {
 protected:
  // Moves first, then runs the frame, then reads the pose, so each sample already reflects that
  // frame's move. The animator is told nothing here: the figure has to find its pace from its own
  // change of position. A speed of 0 just records it in place.
  Swings walk(GameObject* go, float speed, float seconds) {
    Swings s;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      go->transform().Translate({0, 0, speed * static_cast<float>(kFrame)});
      frames(1);
      s.left.push_back(body(go).pose().hipL.x);
      s.right.push_back(body(go).pose().hipR.x);
    }
    return s;
  }
  // Mean time between rising zero crossings, seconds; skips the first second.
  static float period(const std::vector<float>& v) {
    std::vector<int> rises;
    // Starting at 61 makes sample 60 the first one used, which leaves out the 60 frames of
    // starting up. A value of exactly zero counts as risen, so one crossing is not counted twice.
    for (std::size_t i = 61; i < v.size(); ++i)
      if (v[i - 1] < 0 && v[i] >= 0) rises.push_back(static_cast<int>(i));
    // One crossing gives no interval to measure, so 0 stands for no period found.
    if (rises.size() < 2) return 0;
    // Divides the span by the number of gaps, not of crossings: rises at frames 90, 150 and 210
    // give 120 frames over 2 gaps, or 1 s.
    return static_cast<float>((rises.back() - rises.front()) * kFrame /
                              static_cast<double>(rises.size() - 1));
  }
};

TEST_F(WalkTest, LegsSwingInOppositePhaseAtThePaceOfTheMove) {
  const auto p = ProportionsOf(BodyKind::Man, 0);
  // The distance covered in one full cycle of a leg. With hips at 0.9 m it would be 1.35 m, so a
  // cycle takes about 0.96 s at 1.4 m/s and 1.93 s at 0.7 m/s.
  const float stride = 1.5f * p.hipHeight;
  float periods[2] = {};
  const float speeds[2] = {0.7f, 1.4f};
  for (int k = 0; k < 2; ++k) {
    GameObject* go = person(BodyKind::Man);
    // Five seconds less the skipped one leave four for measuring, and the slower walk's cycle has
    // to fit in there twice to be sure of two crossings.
    const Swings s = walk(go, speeds[k], 5);
    periods[k] = period(s.left);
    EXPECT_NEAR(periods[k], stride / speeds[k], 0.06f * stride / speeds[k]) << speeds[k];
    float apart = 0;
    for (std::size_t i = 60; i < s.left.size(); ++i) {
      // The product is negative when the legs swing to opposite sides; the small allowance covers
      // the moments when both pass through zero.
      EXPECT_LE(s.left[i] * s.right[i], 1e-3f) << "frame " << i;
      apart = std::max(apart, std::abs(s.left[i] - s.right[i]));
    }
    // Without this, legs that never moved would satisfy the opposite-phase check.
    EXPECT_GT(apart, 20) << speeds[k];
    engine::Destroy(go);
    frames(1);
  }
  // Half the speed must take twice as long per cycle, whatever the stride length is.
  EXPECT_NEAR(periods[0] / periods[1], 2, 0.15f);
}

TEST_F(WalkTest, StandingPlacedOrCarriedFiguresDoNotWalk) {
  GameObject* still = person(BodyKind::Woman);
  GameObject* placed = person(BodyKind::Girl);
  GameObject* carried = person(BodyKind::Boy);
  GameObject* mother = GameObject::Create("Carrier");
  carried->transform().SetParent(&mother->transform(), false);
  frames(30);
  float most = 0;
  for (int i = 0; i < 120; ++i) {
    // Moves the boy through his parent at a walking pace: his world position changes while his
    // local one does not, and his legs must stay still.
    mother->transform().Translate({0, 0, 1.2f * static_cast<float>(kFrame)});
    // Happens at frames 0, 30, 60 and 90. Such a jump must not be read as a very fast walk.
    if (i % 30 == 0) placed->transform().Translate({8, 0, 0});  // "place A at P"
    frames(1);
    for (GameObject* go : {still, placed, carried})
      most = std::max(most, std::abs(body(go).pose().hipL.x));
  }
  EXPECT_LT(most, 1.f);

  // Asked to walk without moving, the legs still step (in place).
  anim(still).SetBool("Walk", true);
  const Swings s = walk(still, 0, 3);
  // With no real movement to measure, kInPlacePace takes the place of the speed in stride / speed.
  EXPECT_NEAR(period(s.left),
              1.5f * ProportionsOf(BodyKind::Woman, 0).hipHeight / HumanFigure::kInPlacePace, 0.1f);
}

TEST(BodyKindCodec, ReadsTheFourKindsAndNamesWhatIsWrong) {
  engine::LoadContext ctx;
  for (const char* name : {"Woman", "Man", "Boy", "Girl"})
    EXPECT_STREQ(BodyKindName(engine::Codec<BodyKind>::read(name, ctx)), name);
  // Covers an unknown name and a value of the wrong type; a number is not accepted as an index
  // into the kinds.
  for (const engine::Json& bad : {engine::Json("Elf"), engine::Json(2)}) {
    try {
      engine::Codec<BodyKind>::read(bad, ctx);
      // Reached only when read() did not throw. The failure is recorded and the loop goes on to
      // the next value.
      ADD_FAILURE() << bad.dump();
    } catch (const engine::FieldError& e) {
      EXPECT_NE(std::string(e.what()).find("a body kind"), std::string::npos) << e.what();
    }
  }
}

TEST_F(HumanFigureTest, TheCatEatsWithItsHeadDownAndWalksOnDiagonalPairs) {
  GameObject* go = GameObject::Create("Cat");
  go->SetActive(false);
  auto* clips = go->AddComponent<engine::Animation>();
  clips->clips.push_back({"Eat", 2, false});
  clips->clips.push_back({"Idle_1", 1.5f, true});
  clips->clip = "Idle_1";
  auto* cat = go->AddComponent<CatFigure>();
  go->SetActive(true);
  Transform& head = *go->transform().Find("Body/Torso/Neck/Head");
  frames(90);
  EXPECT_FALSE(cat->eating());
  const float sittingHead = head.position().y;
  clips->Play("Eat");
  // 90 frames are 1.5 s, inside the 2 s of Eat, so the cat is still eating when it is checked.
  frames(90);
  EXPECT_TRUE(cat->eating());
  EXPECT_LT(head.position().y, sittingHead - 0.08f);

  float apart = 0;
  for (int i = 0; i < 90; ++i) {
    // 0.6 m/s comes to 1 cm a frame. Eat still has half a second to run when the walk begins, so
    // the greatest stride is taken over the whole 90 frames.
    go->transform().Translate({0, 0, 0.6f * static_cast<float>(kFrame)});
    frames(1);
    apart = std::max(apart, std::abs(cat->pose().stride));
  }
  const auto angle = [&](const char* leg) {
    return go->transform().Find(std::string("Body/Torso/") + leg)->localEulerAngles().x;
  };
  EXPECT_GT(apart, 15);
  // Comparing sines makes angles a full turn apart equal, such as -10 and 350 degrees. The front
  // left and rear right legs form one diagonal pair.
  EXPECT_NEAR(std::sin(angle("LegFL") * engine::kDeg2Rad),
              std::sin(angle("LegRR") * engine::kDeg2Rad), 0.02f);
}

TEST_F(HumanFigureTest, TheSnakeSlithersAndRearsWhenTheCaneHitsIt) {
  GameObject* go = GameObject::Create("Snake");
  go->SetActive(false);
  auto* animator = go->AddComponent<engine::Animator>();
  engine::AnimatorLayer base;
  for (const char* name : {"Idle", "Hit"}) {
    engine::AnimatorState state;
    state.name = name;
    // Comparing with a std::string checks the text, not the pointers. Hit thus lasts 0.6 s and
    // returns to Idle, while Idle has no end.
    state.length = name == std::string("Hit") ? 0.6f : 0;
    state.next = state.length > 0 ? "Idle" : "";
    base.states.push_back(state);
  }
  animator->layers.push_back(base);
  auto* snake = go->AddComponent<SnakeFigure>();
  go->SetActive(true);
  Transform& mid = *go->transform().Find("Body/Segment8");
  frames(10);
  const float x0 = mid.localPosition().x;
  frames(20);
  EXPECT_GT(std::abs(mid.localPosition().x - x0), 0.01f);  // the wave travels
  // The head is a child of the body too, so it counts as one of the segments.
  EXPECT_EQ(go->transform().Find("Body")->childCount(), snake->segments);

  GameObject* cane = GameObject::Create("cane");
  auto* stick = cane->AddComponent<engine::SphereCollider>();
  GameObject* leaf = GameObject::Create("leaf");
  // Calls the handler directly, without a physics contact. The leaf and the cane differ only in
  // name, so the name decides whether the snake reacts.
  snake->OnTriggerEnter(*leaf->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(animator->currentState(), "Idle");
  const float headLow = go->transform().Find("Body/Head")->position().y;
  snake->OnTriggerEnter(*stick);
  EXPECT_EQ(animator->currentState(), "Hit");
  // 15 frames are 0.25 s, well inside the 0.6 s of Hit.
  frames(15);
  EXPECT_GT(snake->rearing(), 0.8f);
  EXPECT_GT(go->transform().Find("Body/Head")->position().y, headLow + 0.2f);
  // 1.25 s after the blow Hit has long ended, so the snake must have sunk back.
  frames(60);
  EXPECT_LT(snake->rearing(), 0.1f);
}

TEST_F(HumanFigureTest, ASnakeWithNoLengthIsNamedAndBuiltAtTheShortest) {
  std::vector<std::string> warnings;
  // Collects warnings for as long as this sink is in scope, so it is set up before the snake is
  // activated.
  engine::ScopedLogSink warningLog{[&](engine::LogLevel l, const std::string& m) {
    if (l == engine::LogLevel::Warning) warnings.push_back(m);
  }};
  GameObject* go = GameObject::Create("Snake");
  go->SetActive(false);
  auto* snake = go->AddComponent<SnakeFigure>();
  snake->length = 0;
  snake->segments = 1;
  go->SetActive(true);
  frames(10);
  // Both the length and the segment count are out of range, yet one warning is expected in total.
  // ASSERT stops the test here, because the next line reads the first entry.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("SnakeFigure on 'Snake'"), std::string::npos) << warnings[0];
  // A request for 1 segment is raised to 3, the fewest a snake is built with.
  EXPECT_EQ(go->transform().Find("Body")->childCount(), 3);
  // Dividing by a length of zero would show up as an infinite or NaN position.
  for (const Transform* part : go->transform().Find("Body")->children())
    EXPECT_TRUE(std::isfinite(part->position().x) && std::isfinite(part->position().y));
}

TEST_F(HumanFigureTest, TheCarBodyHasFourNamedWheelsThatTurnAboutTheirAxles) {
  GameObject* go = GameObject::Create("Car");
  // The object is already active, so the body is there as soon as the component has been added,
  // without a frame.
  go->AddComponent<CarBody>();
  Transform& body = *go->transform().Find("Body");
  for (const char* name : CarBody::kWheelNames) {
    Transform* wheel = body.Find(name);
    ASSERT_NE(wheel, nullptr) << name;
    const bool left = std::string(name).back() == 'L';
    // The letter after "Wheel" tells front from rear and the last one left from right: in
    // "WheelFL" index 5 is 'F' and the end is 'L'. Left lies at negative x and front at positive
    // z.
    const bool front = std::string(name)[5] == 'F';
    EXPECT_EQ(wheel->localPosition().x < 0, left) << name;
    EXPECT_EQ(wheel->localPosition().z > 0, front) << name;
    // The tyre's round face looks along the axle (local X).
    Transform& tyre = *wheel->Find("Tyre");
    // The absolute value accepts an axis pointing either way along the axle.
    EXPECT_NEAR(std::abs(glm::dot(tyre.up(), wheel->right())), 1, 1e-4f) << name;
    const Vec3 centre = tyre.position();
    // A quarter turn would carry an off-centre tyre along an arc, so an unmoved centre shows that
    // it sits on the axle.
    wheel->Rotate({90, 0, 0});
    EXPECT_NEAR(glm::length(tyre.position() - centre), 0, 1e-4f) << name;
  }
  for (const char* part :
       {"Chassis", "Cabin", "Windshield", "BumperF", "BumperR", "HeadlightL", "TailLightR"})
    EXPECT_NE(body.Find(part), nullptr) << part;
}

// The templates the scenes use: each builds its figure, with the states the story plays.
TEST_F(HumanFigureTest, EveryFigureTemplateBuildsWithTheStoryStates) {
  const std::vector<std::string> story = {
      "Idle",       "Walk",        "Sit",   "SitFist",   "Sit_talk", "Sittostand", "CookingF",
      "Talking",    "Wash",        "Pick",  "Pick_Down", "Pick_Up",  "PetFood",    "DoorOpen",
      "Hit_Attack", "SittingYell", "awake", "WakeUp",    "Dead"};
  for (const char* name :
       {"FamilyFigure", "MotherFigure", "FatherFigure", "BoyFigure", "GirlFigure", "TownsPerson"}) {
    GameObject* go = engine::InstantiateTemplate(name, {0, 0, 0}, engine::IdentityQuat());
    ASSERT_NE(go, nullptr) << name;
    ASSERT_NE(go->transform().Find("Body/Hips/Spine/ShoulderR/ElbowR/HandR"), nullptr) << name;
    const auto* animator = go->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << name;
    // The count must exceed the index for the carrying layer to exist.
    EXPECT_GT(animator->layerCount(), HumanFigure::kCarryingLayer) << name;
    for (const std::string& state : story)
      EXPECT_NE(animator->layers[0].find(state), nullptr) << name << " " << state;
  }
  EXPECT_EQ(engine::InstantiateTemplate("FatherFigure", {0, 0, 0}, engine::IdentityQuat())
                ->GetComponent<HumanFigure>()
                ->kind,
            BodyKind::Man);
  for (const char* name : {"CatFigure", "SnakeFigure", "CarBody"}) {
    GameObject* go = engine::InstantiateTemplate(name, {0, 0, 0}, engine::IdentityQuat());
    ASSERT_NE(go, nullptr) << name;
    EXPECT_GT(go->transform().Find("Body")->childCount(), 0) << name;
  }
  // Runs the figures created above together for a few frames, so errors raised while updating are
  // caught as well as those from building.
  frames(5);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

namespace {

// A held thing goes into the hand of the figure shown (the model of the
// rig's looks that is active, or the figure the holder belongs to), keeps
// its pose relative to that hand, and from then on moves with it.
TEST_F(HumanFigureTest, AHeldThingGoesIntoTheShownFiguresHand) {
  struct Case {
    const char* what;
    bool modelPerLook;
    bool leftHand;
  };
  for (const Case c : {Case{"a model per look", true, false}, Case{"one figure", false, false},
                       Case{"one figure, left hand", false, true}}) {
    SCOPED_TRACE(c.what);
    GameObject* rig = nullptr;
    GameObject* shown = nullptr;
    Transform* holder = nullptr;
    if (c.modelPerLook) {
      rig = GameObject::Create("Mother");
      holder = &GameObject::Create("Body")->transform();
      holder->SetParent(&rig->transform(), false);
      // Both models hang under the same holder and the second is the active one, so picking the
      // first child would fail.
      for (int look = 0; look < 2; ++look) {
        GameObject* model = person(BodyKind::Woman);
        model->transform().SetParent(holder, false);
        model->SetActive(look == 1);
        if (look == 1) shown = model;
      }
    } else {
      // Here the rig is the figure itself, and the holder is the body it built.
      rig = shown = person(BodyKind::Boy);
      for (Transform* child : rig->transform().children())
        if (child->gameObject().name == "Body") holder = child;
    }
    ASSERT_NE(holder, nullptr);
    GameObject* bag = GameObject::Create("HeldSchoolBag");
    bag->SetActive(false);
    bag->transform().SetParent(holder, false);
    bag->transform().setLocalPosition({0, -0.2f, 0});
    // The side is chosen while the bag is inactive, because activation is what moves it into a
    // hand.
    bag->AddComponent<HeldInHand>()->leftHand = c.leftHand;
    frames(1, kFrame);

    bag->SetActive(true);
    const Transform& hand =
        body(shown).part(c.leftHand ? "Hips/Spine/ShoulderL/ElbowL/HandL" : kHandR);
    EXPECT_EQ(bag->transform().parent(), &hand);
    // The local offset keeps its numbers under the new parent, so the bag hangs 0.2 m below the
    // hand instead of staying where it was in the world.
    EXPECT_NEAR(glm::distance(bag->transform().localPosition(), Vec3(0, -0.2f, 0)), 0, 1e-5f);
    // Moves the whole rig and bends the arm together, so the bag must follow both the figure and
    // its pose.
    rig->transform().setPosition({3, 0, 0});
    anim(shown).Play("Pick");
    frames(20, kFrame);
    EXPECT_NEAR(glm::distance(bag->transform().position(), hand.TransformPoint({0, -0.2f, 0})), 0,
                1e-4f);
    // This time the bag starts out under the hand rather than the holder, and showing it again
    // must still leave it there.
    bag->SetActive(false);
    bag->SetActive(true);
    EXPECT_EQ(bag->transform().parent(), &hand) << "shown again, it stays in the same hand";
    rig->SetActive(false);
  }
}

}  // namespace
