/*
 * Builds the cat's jointed figure from primitive shapes and poses it by code every frame. Awake
 * builds the parts or finds those already there and keeps references to the joints, which
 * LateUpdate needs. Each LateUpdate has target() advance the clocks and choose a goal among
 * eating, sitting and walking, moves the held pose part of the way there, and lets apply() write
 * it to the joints. The part names tie build() to the lookups in Awake, and the leg order ties
 * kLegNames to the angles in apply().
 */
#include "game/world/CatFigure.hpp"

#include <cmath>

#include "engine/anim/Animation.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "game/world/FigureParts.hpp"

using engine::Primitive;
using engine::Transform;
using engine::Vec3;
using figure::Shape;

namespace {

constexpr float kStandHeight = 0.22f;  // the body's centre above the paws
constexpr float kLegLength = 0.2f;
constexpr float kStride = 0.32f;  // metres per full cycle of the legs
constexpr const char* kLegNames[4] = {"LegFL", "LegFR", "LegRL", "LegRR"};

}  // namespace

void CatFigure::reflect(engine::Visitor& v) {
  v.field("fur", fur);
  v.field("markings", markings);
  v.field("eyes", eyes);
  v.field("groundLevel", groundLevel);
}

// The legs hang from the torso and tilt with it, so the front pair's -6 cancels the body pitch of
// 6 and stays upright.
CatFigure::Pose CatFigure::Eating(float clock) {
  Pose p;
  p.bodyHeight = kStandHeight - 0.01f;
  p.bodyPitch = 6;
  p.neck = 55 + 6 * figure::Wave(clock, 2.5f);
  p.frontLegs = -6;
  p.tailLift = 35;
  p.tailWag = 12 * figure::Wave(clock, 0.5f);
  return p;
}

// The front legs cancel the torso's pitch (-32 + 32 = 0) and stand straight, while the hind legs
// add to it (-32 - 60 = -92) and lie almost flat along the ground.
CatFigure::Pose CatFigure::Sitting(float clock) {
  Pose p;
  p.bodyHeight = kStandHeight - 0.05f;
  p.bodyPitch = -32;  // the front up, sitting on the haunches
  p.neck = 20;
  p.headTurn = 35 * figure::Wave(clock, 0.12f);
  p.frontLegs = 32;
  p.hindLegs = -60;
  p.tailLift = 80;
  p.tailWag = 25 * figure::Wave(clock, 0.6f);
  return p;
}

// The phase is in radians, so the swing peaks at 24 degrees when it reaches a quarter cycle. Pitch
// and common leg swing stay at the pose's default 0, which lets a sitting cat level out as it sets
// off.
CatFigure::Pose CatFigure::Walking(float clock, float phase) {
  Pose p;
  p.bodyHeight = kStandHeight;
  p.neck = 5;
  p.stride = 24 * std::sin(phase);
  p.tailLift = 50;
  p.tailWag = 10 * figure::Wave(clock, 1.2f);
  return p;
}

void CatFigure::Awake() {
  bool built = false;
  Transform& body = figure::BodyOf(transform(), groundLevel, "Torso", &built);
  // A figure that already has its parts is not built again, so it keeps its present colours
  // whatever the fields say.
  if (!built) build(body);
  torso_ = &figure::Find(body, "Torso");
  neck_ = &figure::Find(body, "Torso/Neck");
  head_ = &figure::Find(body, "Torso/Neck/Head");
  tail_[0] = &figure::Find(body, "Torso/Tail");
  // Each tail joint is a child of the one before and has the same name, so the lookup goes down
  // one level at a time.
  tail_[1] = &figure::Find(*tail_[0], "Tail");
  tail_[2] = &figure::Find(*tail_[1], "Tail");
  for (int i = 0; i < 4; ++i) legs_[i] = &figure::Find(body, std::string("Torso/") + kLegNames[i]);
}

// Shapes hang off pivots placed at the joints, so turning a pivot swings the whole limb about its
// joint and carries all that is below it.
void CatFigure::build(Transform& body) {
  const auto coat = figure::Paint(fur);
  const auto white = figure::Paint(markings);
  const auto dark = figure::Paint({0.05f, 0.05f, 0.05f});
  Transform& torso = figure::Pivot(body, "Torso", {0, kStandHeight, 0});
  Shape(torso, "Trunk", Primitive::Capsule, {0, 0, 0}, {0.16f, 0.2f, 0.15f}, coat, {90, 0, 0});
  Shape(torso, "Chest", Primitive::Sphere, {0, -0.02f, 0.12f}, {0.13f, 0.13f, 0.12f}, white);
  Transform& neck = figure::Pivot(torso, "Neck", {0, 0.05f, 0.17f});
  Transform& head = figure::Pivot(neck, "Head", {0, 0.06f, 0.03f});
  Shape(head, "Skull", Primitive::Sphere, {0, 0, 0}, {0.14f, 0.12f, 0.12f}, coat);
  Shape(head, "Muzzle", Primitive::Sphere, {0, -0.025f, 0.055f}, {0.07f, 0.045f, 0.05f}, white);
  Shape(head, "Nose", Primitive::Sphere, {0, -0.01f, 0.08f}, Vec3(0.018f),
        figure::Paint({0.9f, 0.5f, 0.55f}));
  for (float side : {-1.f, 1.f}) {
    const std::string s = side < 0 ? "L" : "R";
    Shape(head, "Ear" + s, Primitive::Cone, {side * 0.04f, 0.065f, -0.005f}, {0.05f, 0.03f, 0.03f},
          coat, {0, 0, -side * 12});
    Shape(head, "Eye" + s, Primitive::Sphere, {side * 0.032f, 0.012f, 0.052f},
          {0.026f, 0.03f, 0.02f}, figure::Paint(eyes));
    Shape(head, "Pupil" + s, Primitive::Sphere, {side * 0.032f, 0.012f, 0.06f},
          {0.01f, 0.024f, 0.01f}, dark);
  }
  // Even indices are left and the first two are front: 0 gives x -0.045 and z 0.13 (LegFL), 3
  // gives x 0.045 and z -0.13 (LegRR). A change of order here must also be made in kLegNames and
  // apply().
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -0.045f : 0.045f;
    const float z = i < 2 ? 0.13f : -0.13f;
    Transform& leg = figure::Pivot(torso, kLegNames[i], {x, 0, z});
    Shape(leg, "Leg", Primitive::Capsule, {0, -kLegLength / 2, 0}, {0.045f, 0.11f, 0.05f}, coat);
    Shape(leg, "Paw", Primitive::Sphere, {0, -kLegLength + 0.015f, 0.012f}, {0.05f, 0.03f, 0.06f},
          white);
  }
  // The tail grows up and back from the rump in three parts that curl further.
  Transform& tail = figure::Pivot(torso, "Tail", {0, 0.04f, -0.19f});
  Transform* joint = &tail;
  for (int i = 0; i < 3; ++i) {
    // The parts thin out towards the tip: 0.035, 0.03, 0.025.
    const float thick = 0.035f - 0.005f * i;
    Shape(*joint, "TailPart", Primitive::Capsule, {0, 0.05f, 0}, {thick, 0.06f, thick},
          i == 2 ? white : coat);
    // Two further pivots make three joints with the root, as many as tail_ holds; the last part
    // needs none after it.
    if (i < 2) joint = &figure::Pivot(*joint, "Tail", {0, 0.1f, 0});
  }
}

// Call once per frame, since it adds to the clock, the travelled distance and the leg phase.
CatFigure::Pose CatFigure::target(float dt) {
  clock_ += dt;
  const float distance = meter_.measure(transform(), dt);
  // The phase follows distance and not time, so the legs keep pace with the ground: 0.16 m is half
  // of kStride and adds half a turn. Wrapping keeps the value small, and so precise, on long
  // walks.
  phase_ = std::fmod(phase_ + figure::kTau * distance / kStride, figure::kTau);
  const auto* player = GetComponent<engine::Animation>();
  eating_ = player && player->playing() == kEatClip;
  // Movement outranks the clip, and the threshold keeps slight drift from starting the walk.
  if (meter_.speed() > 0.1f) return Walking(clock_, phase_);
  return eating_ ? Eating(clock_) : Sitting(clock_);
}

void CatFigure::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  const Pose goal = target(dt);
  // The fraction of the remaining gap closed in this frame. At 0.25, a pitch going from 0 to -32
  // would reach -8, then -14.
  const float f = figure::Approach(dt, 0.18f);
  const auto to = [f](float& v, float g) { v += (g - v) * f; };
  to(pose_.bodyHeight, goal.bodyHeight);
  to(pose_.bodyPitch, goal.bodyPitch);
  to(pose_.neck, goal.neck);
  to(pose_.headTurn, goal.headTurn);
  to(pose_.frontLegs, goal.frontLegs);
  to(pose_.hindLegs, goal.hindLegs);
  to(pose_.tailLift, goal.tailLift);
  pose_.stride = goal.stride;  // already smooth, and smoothing would shrink it
  pose_.tailWag = goal.tailWag;
  apply(pose_);
}

void CatFigure::apply(const Pose& p) {
  torso_->setLocalPosition({0, p.bodyHeight, 0});
  torso_->setLocalEulerAngles({p.bodyPitch, 0, 0});
  neck_->setLocalEulerAngles({p.neck, 0, 0});
  // The head takes back 40% of the neck's bend: with the neck at 55 it turns by -22, leaving 33.
  head_->setLocalEulerAngles({-p.neck * 0.4f, p.headTurn, 0});
  // Front left and rear right take one sign of the stride, the other two the opposite, which gives
  // the diagonal gait.
  const float swing[4] = {p.frontLegs - p.stride, p.frontLegs + p.stride, p.hindLegs + p.stride,
                          p.hindLegs - p.stride};
  for (int i = 0; i < 4; ++i) legs_[i]->setLocalEulerAngles({swing[i], 0, 0});
  tail_[0]->setLocalEulerAngles({-p.tailLift, 0, p.tailWag});
  // Each further joint adds its own 12 degrees: a lift of 80 gives 80, 92 and 104 along the tail
  // when there is no wag.
  for (int i = 1; i < 3; ++i) tail_[i]->setLocalEulerAngles({-12, 0, p.tailWag * 0.6f});
}
