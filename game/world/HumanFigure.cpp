/*
 * Builds a jointed body of pivots and scaled shapes once, then poses it every frame. Awake works
 * out the proportions, builds or adopts the body and caches its joints. LateUpdate gathers the
 * animator's state through read, adds the stride through walk, gets a target from PoseOf, fades
 * towards it and applies the result. The names given while building are the paths bind looks up,
 * so the two must change together. The last pose, the fade and the walk phase are kept between
 * frames to make the motion continuous.
 */
#include "game/world/HumanFigure.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/world/FigureParts.hpp"

using engine::Primitive;
using engine::Transform;
using engine::Vec3;
using figure::Shape;

namespace {

constexpr float kWalkingSpeed = 0.15f;  // metres per second that count as walking

// A negative side is the left one, at negative x.
const char* Side(float side) {
  return side < 0 ? "L" : "R";
}
std::string Named(const char* part, float side) {
  return std::string(part) + Side(side);
}

}  // namespace

void HumanFigure::reflect(engine::Visitor& v) {
  v.field("kind", kind);
  v.field("height", height);
  v.field("groundLevel", groundLevel);
  v.field("clothes", clothes);
  v.field("legs", legs);
  v.field("skin", skin);
  v.field("hair", hair);
  v.field("shoes", shoes);
  v.field("inRightHand", inRightHand);
  v.field("inLeftHand", inLeftHand);
}

void HumanFigure::Awake() {
  // The order matters: build reads the proportions, part searches through body_, and holdInHands
  // needs the hand joints that bind caches.
  proportions_ = ProportionsOf(kind, height);
  bool built = false;
  Transform& body = figure::BodyOf(transform(), groundLevel, "Hips", &built);
  body_ = &body;
  // A copy of a figure that was already built keeps the body it came with.
  if (!built) build(body);
  bind();
  if (!built) holdInHands();
}

void HumanFigure::bind() {
  // arm("L") + "/ElbowL/HandL" gives "Hips/Spine/ShoulderL/ElbowL/HandL". A missing joint throws
  // here, before apply ever uses the references.
  const auto arm = [](const char* s) { return std::string("Hips/Spine/Shoulder") + s; };
  const auto leg = [](const char* s) { return std::string("Hips/Hip") + s; };
  j_.hips = &part("Hips");
  j_.spine = &part("Hips/Spine");
  j_.neck = &part("Hips/Spine/Neck");
  j_.head = &part("Hips/Spine/Neck/Head");
  j_.mouth = &part("Hips/Spine/Neck/Head/Mouth");
  j_.shoulderL = &part(arm("L"));
  j_.shoulderR = &part(arm("R"));
  j_.elbowL = &part(arm("L") + "/ElbowL");
  j_.elbowR = &part(arm("R") + "/ElbowR");
  j_.handL = &part(arm("L") + "/ElbowL/HandL");
  j_.handR = &part(arm("R") + "/ElbowR/HandR");
  j_.hipL = &part(leg("L"));
  j_.hipR = &part(leg("R"));
  j_.kneeL = &part(leg("L") + "/KneeL");
  j_.kneeR = &part(leg("R") + "/KneeR");
  j_.ankleL = &part(leg("L") + "/KneeL/AnkleL");
  j_.ankleR = &part(leg("R") + "/KneeR/AnkleR");
}

Transform& HumanFigure::part(std::string_view path) const {
  return figure::Find(*body_, path);
}

void HumanFigure::build(Transform& body) {
  // The shapes hold the material itself, so recolouring it shows on the body, while putting
  // another material into `clothes` after the build does not.
  const engine::MaterialRef dress = clothes ? clothes : figure::Paint({0.6f, 0.64f, 0.7f});
  const engine::MaterialRef bare = figure::Paint(skin);
  const Materials m{dress,
                    legs               ? legs
                    : WearsDress(kind) ? bare
                                       : dress,
                    bare,
                    figure::Paint(hair),
                    figure::Paint(shoes),
                    figure::Paint({0.08f, 0.07f, 0.07f}),
                    figure::Paint({0.62f, 0.22f, 0.24f})};
  const HumanProportions& p = proportions_;
  Transform& hips = figure::Pivot(body, "Hips", {0, p.hipHeight, 0});
  buildTorso(hips, m);
  buildLeg(hips, -1, m);
  buildLeg(hips, 1, m);
}

void HumanFigure::buildTorso(Transform& hips, const Materials& m) {
  const HumanProportions& p = proportions_;
  const float h = p.height;
  Shape(hips, "Pelvis", Primitive::Sphere, {0, 0.01f * h, 0},
        {2 * (p.hipHalf + p.thighRadius), 0.13f * h, p.chestDepth * 0.95f},
        WearsDress(kind) ? m.clothes : m.legs);
  if (WearsDress(kind)) {
    // Hem and apex are heights above the soles, so the hip height is subtracted to place the cone
    // under the hips pivot. For a woman of 1.66 m they are 0.548 and 1.195, which puts the centre
    // 0.008 above the hips with a half height of 0.324.
    const float hem = (kind == BodyKind::Girl ? 0.37f : 0.33f) * h;
    const float apex = p.hipHeight + 0.2f * h;
    const float radius = (kind == BodyKind::Girl ? 0.16f : 0.17f) * h;
    Shape(hips, "Skirt", Primitive::Cone, {0, (hem + apex) / 2 - p.hipHeight, 0},
          {2 * radius, (apex - hem) / 2, 1.7f * radius}, m.clothes);
  }
  Transform& spine = figure::Pivot(hips, "Spine", {0, 0.06f * h, 0});
  // A narrower waist under a chest as wide as the shoulders.
  Shape(spine, "Torso", Primitive::Capsule, {0, 0.1f * h, 0},
        {1.5f * p.shoulderHalf, 0.13f * h, 0.9f * p.chestDepth}, m.clothes);
  Shape(spine, "Chest", Primitive::Sphere, {0, p.torso - 0.115f * h, 0},
        {2 * p.shoulderHalf, 0.12f * h, p.chestDepth}, m.clothes);
  buildHead(spine, m);
  buildArm(spine, -1, m);
  buildArm(spine, 1, m);
}

void HumanFigure::buildHead(Transform& spine, const Materials& m) {
  const HumanProportions& p = proportions_;
  // Features are sized in half heads, so the face keeps its layout at any height; it looks along
  // +z.
  const float r = p.head / 2;
  Transform& neck = figure::Pivot(spine, "Neck", {0, p.torso - 0.065f * p.height, 0});
  Shape(neck, "NeckShape", Primitive::Cylinder, {0, p.neck * 0.5f, 0},
        {0.42f * r, p.neck * 0.6f, 0.42f * r}, m.skin);
  Transform& head = figure::Pivot(neck, "Head", {0, p.neck, 0});
  const float cy = r;  // the skull's centre above the neck
  Shape(head, "Skull", Primitive::Sphere, {0, cy, 0.02f * r}, {1.68f * r, 2 * r, 1.84f * r},
        m.skin);
  for (float side : {-1.f, 1.f}) {
    const float x = side * 0.34f * r;
    Shape(head, Named("Eye", side), Primitive::Sphere, {x, cy + 0.05f * r, 0.86f * r},
          {0.17f * r, 0.22f * r, 0.1f * r}, m.dark);
    Shape(head, Named("Brow", side), Primitive::Cube, {x, cy + 0.3f * r, 0.84f * r},
          {0.32f * r, 0.07f * r, 0.08f * r}, m.hair, {0, 0, side * 6});
    Shape(head, Named("Ear", side), Primitive::Sphere, {side * 0.84f * r, cy, 0},
          {0.18f * r, 0.34f * r, 0.24f * r}, m.skin);
  }
  Shape(head, "Nose", Primitive::Sphere, {0, cy - 0.1f * r, 0.92f * r},
        {0.17f * r, 0.24f * r, 0.2f * r}, m.skin);
  // bind looks this shape up by name, and apply rewrites its scale from the same 0.36, 0.07 and
  // 0.1 factors, so change them in both places.
  Shape(head, "Mouth", Primitive::Cube, {0, cy - 0.42f * r, 0.8f * r},
        {0.36f * r, 0.07f * r, 0.1f * r}, m.lips);
  buildHair(head, m);
}

void HumanFigure::buildHair(Transform& head, const Materials& m) {
  const float r = proportions_.head / 2;
  const float cy = r;
  const bool longCap = WearsDress(kind);
  // Set back so that the skull's front, at 0.94 r, stays clear of the hair's, at 0.83 r. The long
  // cap reaches 0.7 r below the skull's centre, the short one 0.54 r.
  Shape(head, "Hair", Primitive::Sphere, {0, cy + (longCap ? 0.2f : 0.26f) * r, -0.12f * r},
        {1.84f * r, (longCap ? 1.8f : 1.6f) * r, 1.9f * r}, m.hair);
  switch (kind) {
    case BodyKind::Woman:
      // Hair falling to the shoulders behind the head.
      Shape(head, "HairBack", Primitive::Capsule, {0, cy - 0.3f * r, -0.62f * r},
            {1.6f * r, 1.05f * r, 0.75f * r}, m.hair);
      break;
    case BodyKind::Girl:
      for (float side : {-1.f, 1.f})
        Shape(head, Named("Pigtail", side), Primitive::Capsule,
              {side * 0.95f * r, cy - 0.35f * r, -0.2f * r}, {0.42f * r, 0.55f * r, 0.42f * r},
              m.hair, {0, 0, side * 18});
      break;
    case BodyKind::Boy:
      Shape(head, "Fringe", Primitive::Sphere, {0, cy + 0.55f * r, 0.55f * r},
            {1.1f * r, 0.45f * r, 0.7f * r}, m.hair, {-20, 0, 0});
      break;
    case BodyKind::Man:
      break;
  }
}

void HumanFigure::buildArm(Transform& spine, float side, const Materials& m) {
  const HumanProportions& p = proportions_;
  // Each joint sits at the far end of the bone above it, so turning it bends the arm there. The
  // capsules run a little past their bones to overlap at the joints.
  const float ar = p.armRadius;
  Transform& shoulder = figure::Pivot(spine, Named("Shoulder", side),
                                      {side * p.shoulderHalf, p.torso - 0.085f * p.height, 0});
  Shape(shoulder, Named("ShoulderCap", side), Primitive::Sphere, {-side * 0.4f * ar, 0, 0},
        Vec3(2.3f * ar), m.clothes);
  Shape(shoulder, Named("UpperArm", side), Primitive::Capsule, {0, -p.upperArm / 2, 0},
        {2 * ar, p.upperArm / 2 + ar / 2, 2 * ar}, m.clothes);
  Transform& elbow = figure::Pivot(shoulder, Named("Elbow", side), {0, -p.upperArm, 0});
  const bool longSleeves = kind == BodyKind::Man;
  Shape(elbow, Named("Forearm", side), Primitive::Capsule, {0, -p.forearm / 2, 0},
        {1.8f * ar, p.forearm / 2 + ar / 2, 1.8f * ar}, longSleeves ? m.clothes : m.skin);
  Transform& hand = figure::Pivot(elbow, Named("Hand", side), {0, -p.forearm - 0.45f * p.hand, 0});
  Shape(hand, Named("Palm", side), Primitive::Sphere, {0, 0, 0},
        {0.6f * p.hand, p.hand, 0.8f * p.hand}, m.skin);
}

void HumanFigure::buildLeg(Transform& hips, float side, const Materials& m) {
  const HumanProportions& p = proportions_;
  Transform& hip = figure::Pivot(hips, Named("Hip", side), {side * p.hipHalf, 0, 0});
  Shape(hip, Named("Thigh", side), Primitive::Capsule, {0, -p.thigh / 2, 0},
        {2 * p.thighRadius, p.thigh / 2 + 0.6f * p.thighRadius, 2 * p.thighRadius}, m.legs);
  Transform& knee = figure::Pivot(hip, Named("Knee", side), {0, -p.thigh, 0});
  Shape(knee, Named("Shin", side), Primitive::Capsule, {0, -p.shin / 2, 0},
        {2 * p.shinRadius, p.shin / 2 + 0.6f * p.shinRadius, 2 * p.shinRadius}, m.legs);
  Transform& ankle = figure::Pivot(knee, Named("Ankle", side), {0, -p.shin, 0});
  // The box's centre lies 0.28 of its length ahead of the ankle, leaving 0.22 behind it as the
  // heel.
  Shape(ankle, Named("Foot", side), Primitive::Cube, {0, -0.45f * p.ankle, 0.28f * p.footLength},
        {p.footWidth, 1.3f * p.ankle, p.footLength}, m.shoes);
}

void HumanFigure::holdInHands() {
  const auto hold = [](const engine::List<engine::Ref<engine::GameObject>>& things,
                       Transform& hand) {
    // Empty entries are skipped. Passing false keeps the local pose, which from here on counts
    // from the hand.
    for (const auto& thing : things)
      if (engine::GameObject* go = thing.get()) go->transform().SetParent(&hand, false);
  };
  hold(inRightHand, *j_.handR);
  hold(inLeftHand, *j_.handL);
}

// Gathers what the pose depends on and decides when a new fade starts. Without an animator only
// the clock is filled in, so the figure stands and breathes.
PoseInput HumanFigure::read(float dt) {
  PoseInput in;
  in.clock = clock_ += dt;
  const engine::Animator* a = GetComponent<engine::Animator>();
  if (!a) a = GetComponentInParent<engine::Animator>();
  if (!a) return in;
  in.state = a->currentState(0);
  // Taken before "Walk" may replace the state below, and left alone during "Talking", so that a
  // talker keeps sitting or lying.
  if (in.state != "Talking" && posture_ != in.state) posture_ = in.state;
  in.posture = posture_;
  in.time = a->timeInState(0);
  const engine::AnimatorState* s = a->layerCount() > 0 ? a->layers[0].find(in.state) : nullptr;
  in.length = s ? s->length : 0;
  in.dead = a->GetBool("Dead");
  // Returns to 0 on revival, so a second death falls from the start again.
  deadTime_ = in.dead ? deadTime_ + dt : 0;
  in.deadTime = deadTime_;
  // Both weights glide to the animator's values, closing 63 per cent of the gap in 0.15 s, so the
  // arms do not snap.
  cooking_ += (a->GetFloat("Cooking") - cooking_) * figure::Approach(dt, 0.15f);
  carrying_ += (a->GetLayerWeight(kCarryingLayer) - carrying_) * figure::Approach(dt, 0.15f);
  in.cooking = cooking_;
  in.carrying = carrying_;
  // The bool turns a standing state into "Walk"; a seated or bent one keeps its own pose.
  if (a->GetBool("Walk") && in.state != "Walk" && LegsCanWalk(in.state)) in.state = "Walk";
  // A one-shot played again starts its pose again.
  const bool restarted = in.state == state_ && !(s && s->loop) && in.time + 1e-4f < stateTime_;
  // Fades from the pose shown last, even if that one was itself half faded, so nothing jumps.
  // Before the first pose there is nothing to fade from.
  if (posed_ && (in.state != state_ || in.dead != dead_ || restarted)) {
    from_ = pose_;
    fade_ = 0;
  }
  state_ = in.state;
  stateTime_ = in.time;
  dead_ = in.dead;
  return in;
}

void HumanFigure::walk(PoseInput& in, float dt) {
  const float distance = meter_.measure(transform(), dt);
  const bool moving = meter_.speed() > kWalkingSpeed;
  const bool asked = in.state == "Walk";
  // Real movement counts even when no walk is asked for, and an asked walk shows even on the spot.
  // The weight eases out after a stop, while the phase stands still.
  walk_ += ((moving || asked ? 1.f : 0.f) - walk_) * figure::Approach(dt, 0.12f);
  const float pace = moving ? meter_.speed() : asked ? kInPlacePace : 0;
  // One stride is two steps, about one and a half leg lengths.
  const float stride = 1.5f * proportions_.hipHeight;
  // Distance drives the phase when the figure moves, so the legs keep pace with the ground. A
  // woman of 1.66 m has a stride of 1.29 m, so 0.65 m advances it by about half a turn, one step.
  phase_ =
      std::fmod(phase_ + figure::kTau * (moving ? distance : pace * dt) / stride, figure::kTau);
  in.walk = walk_;
  in.walkPhase = phase_;
  in.walkSpeed = pace;
}

void HumanFigure::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  // Must come first, since it may reset the fade that is advanced below.
  PoseInput in = read(dt);
  walk(in, dt);
  const BodyPose target = PoseOf(in, proportions_);
  fade_ = posed_ ? std::min(1.f, fade_ + dt / kFadeSeconds) : 1.f;
  // Eases the fade at both ends: a quarter of the way through, f is 0.16. The target is computed
  // anew each frame, so it keeps moving meanwhile.
  const float f = fade_ * fade_ * (3 - 2 * fade_);
  pose_ = f < 1 ? Blend(from_, target, f) : target;
  posed_ = true;
  apply(pose_);
}

void HumanFigure::apply(const BodyPose& b) {
  const HumanProportions& p = proportions_;
  // b.hips is an offset from the standing hip height, while the angles replace whatever the joints
  // held. Elbows, knees and ankles turn about x alone.
  j_.hips->setLocalPosition(Vec3(0, p.hipHeight, 0) + b.hips);
  j_.hips->setLocalEulerAngles(b.pelvis);
  j_.spine->setLocalEulerAngles(b.spine);
  j_.neck->setLocalEulerAngles(b.neck);
  j_.head->setLocalEulerAngles(b.head);
  const float r = p.head / 2;
  // A mouth of 0 keeps the built size; at 1 it is 3.8 times as tall.
  j_.mouth->setLocalScale({0.36f * r, 0.07f * r * (1 + 2.8f * b.mouth), 0.1f * r});
  j_.shoulderL->setLocalEulerAngles(b.shoulderL);
  j_.shoulderR->setLocalEulerAngles(b.shoulderR);
  j_.elbowL->setLocalEulerAngles({b.elbowL, 0, 0});
  j_.elbowR->setLocalEulerAngles({b.elbowR, 0, 0});
  j_.hipL->setLocalEulerAngles(b.hipL);
  j_.hipR->setLocalEulerAngles(b.hipR);
  j_.kneeL->setLocalEulerAngles({b.kneeL, 0, 0});
  j_.kneeR->setLocalEulerAngles({b.kneeR, 0, 0});
  j_.ankleL->setLocalEulerAngles({b.ankleL, 0, 0});
  j_.ankleR->setLocalEulerAngles({b.ankleR, 0, 0});
}
