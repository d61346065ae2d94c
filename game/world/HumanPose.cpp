/*
 * Turns a PoseInput into joint angles, keeping nothing of it between calls. PoseOf starts from the
 * pose of the animator's state, found by name in a table, then layers cooking, carrying and the
 * stride on top in that order. Many poses start from Standing, Seated or Lying and overwrite or
 * add angles, with Ramp and Bump timing the one-shot movements. A negative x angle lifts an arm or
 * thigh forward, a positive one bends the spine forward, and z is mirrored between left and right.
 * The names and proportions of the body kinds are settled here too.
 */
#include "game/world/HumanPose.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "game/world/FigureParts.hpp"

using engine::Vec3;

namespace {

// Indexed by the enumerator's value, as is kUsual in ProportionsOf, so all three must keep one
// order.
constexpr std::array<const char*, 4> kKindNames = {"Woman", "Man", "Boy", "Girl"};

// An eased step, 0 up to `from` and 1 beyond `to`: Ramp(0.35, 0.55, 0.4) is 0.16. The bounds must
// differ, as their distance divides.
float Ramp(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}
// Up over [0, rise], held, down over [fall, 1].
float Bump(float u, float rise, float fall) {
  // Bump(u, 0.25, 0.85) is 1 while u is between 0.25 and 0.85, and 0.5 at 0.925.
  return Ramp(0, rise, u) * (1 - Ramp(fall, 1, u));
}
// How far through a one-shot state, 0..1; states without a length take `usual` seconds.
float Progress(const PoseInput& in, float usual) {
  const float length = in.length > 0 ? in.length : usual;
  // Clamping holds the last pose once the time runs past the length.
  return std::clamp(in.time / length, 0.f, 1.f);
}

// Adds to the angles already set; a pose that assigns the spine or shoulders afterwards replaces
// the breathing. One breath takes about 3.6 s.
void Breathe(BodyPose& b, float time) {
  b.spine.x += 1.5f * figure::Wave(time, 0.28f);
  b.shoulderL.z += -1.5f * figure::Wave(time, 0.28f, 0.25f);
  b.shoulderR.z += 1.5f * figure::Wave(time, 0.28f, 0.25f);
}

BodyPose Standing(float time) {
  BodyPose b;
  b.shoulderL = {2, 0, -7};
  b.shoulderR = {2, 0, 7};
  b.elbowL = b.elbowR = -10;
  Breathe(b, time);
  return b;
}

// Sitting on a seat at knee height, hands on the thighs.
BodyPose Seated(float time, const HumanProportions& p) {
  BodyPose b = Standing(time);
  // Lowering the hips by a thigh puts them at knee height: 0.863 less 0.407, about 0.46 m, for a
  // woman of 1.66 m.
  b.hips.y = -p.thigh;
  b.hipL = {-88, 0, -3};
  b.hipR = {-88, 0, 3};
  b.kneeL = b.kneeR = 88;
  b.spine.x = 4;
  b.shoulderL = {-28, 0, -6};
  b.shoulderR = {-28, 0, 6};
  b.elbowL = b.elbowR = -45;
  return b;
}

// Lying on the back on the ground, head towards -Z.
BodyPose Lying(const HumanProportions& p) {
  BodyPose b;
  // Leaves the hips 0.07 of the height above the ground, to make room for the body's depth.
  b.hips.y = -(p.hipHeight - 0.07f * p.height);
  b.pelvis.x = -90;
  b.shoulderL = {0, 0, -12};
  b.shoulderR = {0, 0, 12};
  b.hipL.z = -4;
  b.hipR.z = 4;
  b.head.x = -10;
  return b;
}

// Adds gestures to the posture it is given, scaled by `hand`, while the mouth is set outright and
// swings between 0 and 1. The differing rates keep arms and head from moving in step.
void Talk(BodyPose& b, float time, float hand) {
  b.shoulderR.x += hand * (-22 + 10 * figure::Wave(time, 0.7f));
  b.shoulderR.z += hand * 8;
  b.elbowR += hand * (-55 + 18 * figure::Wave(time, 0.9f, 0.3f));
  b.shoulderL.x += hand * (-8 + 6 * figure::Wave(time, 0.45f, 0.6f));
  b.elbowL += hand * (-20 + 10 * figure::Wave(time, 0.45f));
  b.head.x += 4 * figure::Wave(time, 0.6f);
  b.head.y += 8 * figure::Wave(time, 0.23f);
  b.mouth = 0.5f + 0.5f * figure::Wave(time, 3.2f);
}

// Bend at the waist and knees and reach down with one or both hands.
BodyPose Reach(float time, float bend, bool bothHands) {
  BodyPose b = Standing(time);
  b.spine.x = 55 * bend;
  b.neck.x = 12 * bend;
  b.hipL.x = b.hipR.x = -28 * bend;
  b.kneeL = b.kneeR = 32 * bend;
  b.ankleL = b.ankleR = -8 * bend;
  b.shoulderR = {-65 * bend, 0, 7 - 4 * bend};
  b.elbowR = -12;
  b.shoulderL = bothHands ? Vec3{-65 * bend, 0, -7 + 4 * bend} : Vec3{-20 * bend, 0, -10};
  b.elbowL = bothHands ? -12 : -25;
  return b;
}

// Swinging x and z a quarter of a cycle apart makes the right hand circle; in step it would only
// move along a line.
BodyPose Cooking(float time) {
  BodyPose b = Standing(time);
  b.spine.x = 8;
  b.neck.x = 18;
  b.shoulderL = {-42, 0, -4};
  b.elbowL = -65;
  // The right hand stirs a circle over the pot.
  b.shoulderR = {-48 + 9 * figure::Wave(time, 0.8f), 0, 12 + 9 * figure::Wave(time, 0.8f, 0.25f)};
  b.elbowR = -70;
  return b;
}

BodyPose Washing(float time, float u) {
  BodyPose b = Standing(time);
  // When this is 0 the elbows and the arms' z angles are those of Standing, so the state begins
  // and ends near rest.
  const float at = Bump(u, 0.25f, 0.85f);
  b.spine.x = 22 * at;
  b.head.x = 12 * at;
  b.shoulderL = {-72 * at, 0, -7 + 20 * at + 3 * at * figure::Wave(time, 2.2f)};
  b.shoulderR = {-72 * at, 0, 7 - 20 * at - 3 * at * figure::Wave(time, 2.2f)};
  b.elbowL = b.elbowR = -10 - 105 * at;
  return b;
}

BodyPose DoorOpening(float time, float u) {
  BodyPose b = Standing(time);
  const float reach = Bump(u, 0.35f, 0.8f);
  b.spine.x = 6 * reach;
  b.shoulderR = {-82 * reach, 0, 7 - 10 * reach};
  // The arm arrives bent, at -25 when u is 0.35, and straightens to -10 by 0.65 as it pushes.
  b.elbowR = -10 - 15 * reach * (1 - Ramp(0.4f, 0.65f, u));
  b.hipR.x = -12 * reach;
  b.kneeR = 10 * reach;
  return b;
}

// Cane raised over the head, brought down in front, back to rest.
BodyPose Attacking(float time, float u) {
  BodyPose b = Standing(time);
  const float raise = Ramp(0, 0.35f, u);
  const float strike = Ramp(0.35f, 0.55f, u);
  const float rest = Ramp(0.7f, 1, u);
  // The shoulder is at -165 when u is 0.35, at -40 from 0.55 to 0.7, and ends at 2, where Standing
  // has it.
  b.shoulderR.x = (-165 * raise + 125 * strike) * (1 - rest) + 2 * rest;
  b.elbowR = -40 * raise * (1 - strike) - 10;
  b.shoulderL = {-30 * (1 - rest), 0, -10};
  b.spine.x = (-8 * raise + 30 * strike) * (1 - rest);
  b.spine.y = (15 * raise - 30 * strike) * (1 - rest);
  b.hipL.x = -18 * strike * (1 - rest);
  b.kneeL = 15 * strike * (1 - rest);
  return b;
}

// Crouching to put the pet's bowl down.
BodyPose Feeding(float time, float u, const HumanProportions& p) {
  BodyPose b = Standing(time);
  const float down = Bump(u, 0.3f, 0.85f);
  b.hips.y = -0.2f * p.height * down;
  b.spine.x = 35 * down;
  b.hipL.x = b.hipR.x = -85 * down;
  b.kneeL = b.kneeR = 125 * down;
  // Hip, knee and ankle cancel out, -85 + 125 - 40 = 0, so the feet stay level.
  b.ankleL = b.ankleR = -40 * down;
  b.shoulderR = {-70 * down, 0, 7};
  b.elbowR = -10;
  b.head.x = 15 * down;
  return b;
}

BodyPose Yelling(float time, const HumanProportions& p) {
  BodyPose b = Seated(time, p);
  // The arms pump half a cycle apart, so one rises as the other drops.
  b.shoulderL = {-150 + 15 * figure::Wave(time, 1.6f), 0, -18};
  b.shoulderR = {-150 + 15 * figure::Wave(time, 1.6f, 0.5f), 0, 18};
  b.elbowL = b.elbowR = -25;
  b.head.x = -15;
  b.spine.x = -6;
  b.mouth = 0.8f + 0.2f * figure::Wave(time, 4);
  return b;
}

// From lying on the back to sitting up with the legs along the ground; the
// mother ("awake") then stretches her arms.
BodyPose WakingUp(float u, bool stretch, const HumanProportions& p) {
  const float up = Ramp(0.15f, 0.75f, u);
  BodyPose b = Lying(p);
  // Pelvis and hip angles add up to -90 throughout, so the legs stay along the ground while the
  // trunk rises. "Sleep" uses u = 0, the pose from which both waking states start.
  b.pelvis.x = -90 * (1 - up);
  b.hipL = {-90 * up, 0, -4};
  b.hipR = {-90 * up, 0, 4};
  b.head.x = -10 * (1 - up);
  b.spine.x = 10 * up;
  const float arms = stretch ? Bump(u, 0.8f, 0.98f) : 0;
  b.shoulderL = {-20 * up - 140 * arms, 0, -12 - 10 * arms};
  b.shoulderR = {-20 * up - 140 * arms, 0, 12 + 10 * arms};
  b.elbowL = b.elbowR = -30 * up * (1 - arms);
  b.mouth = stretch ? 0.7f * arms : 0;
  return b;
}

BodyPose Falling(float time, const HumanProportions& p) {
  // Works in seconds, not progress: the figure is down after 0.7 s and stays there.
  const float down = Ramp(0, 0.7f, time);
  BodyPose b = Blend(Standing(0), Lying(p), down);
  b.shoulderL.z = -7 - 60 * down;
  b.shoulderR.z = 7 + 60 * down;
  b.hipL.z = -4 - 6 * down;
  b.hipR.z = 4 + 6 * down;
  return b;
}

// Cutting the wave off at 0 gives a thump and then a pause, and the half-cycle offset makes the
// fists alternate.
BodyPose FistsOnTheTable(float t, const HumanProportions& p) {
  BodyPose b = Seated(t, p);
  // Thumping now and then, waiting for breakfast.
  b.shoulderL = {-58 + 6 * std::max(0.f, figure::Wave(t, 1.4f)), 0, -8};
  b.shoulderR = {-58 + 6 * std::max(0.f, figure::Wave(t, 1.4f, 0.5f)), 0, 8};
  b.elbowL = b.elbowR = -38;
  return b;
}

BodyPose Talking(BodyPose b, float t) {
  Talk(b, t, 1);
  return b;
}

// "Talking" keeps the body where it was: lying in bed, seated, or standing.
BodyPose TalkingPosture(const PoseInput& in, const HumanProportions& p) {
  if (in.posture == "Sleep") return WakingUp(0, false, p);
  if (in.posture == "Sit" || in.posture == "SitFist") return Seated(in.clock, p);
  return Standing(in.clock);
}

BodyPose StandingUp(float t, float u, const HumanProportions& p) {
  BodyPose b = Blend(Seated(t, p), Standing(t), Ramp(0.2f, 0.9f, u));
  // The extra lean is 0 at both ends and peaks at 32 degrees when u is 0.45, as the body gets up
  // from the seat.
  b.spine.x += 32 * std::sin(3.14159265f * Ramp(0, 0.9f, u));
  return b;
}

// Lifts with both hands and keeps them in front, holding.
BodyPose PickingUp(float t, float u) {
  BodyPose b = Reach(t, Bump(u, 0.4f, 0.55f), true);
  // While the back straightens from u = 0.55 on, the arms pass from reaching to holding, with
  // shoulders at -40 and elbows at -62.
  const float hold = Ramp(0.55f, 1, u);
  b.shoulderL.x = b.shoulderL.x * (1 - hold) - 40 * hold;
  b.shoulderR.x = b.shoulderR.x * (1 - hold) - 40 * hold;
  b.elbowL = b.elbowR = -12 - 50 * hold;
  return b;
}

using StatePoser = BodyPose (*)(const PoseInput&, const HumanProportions&);

// Each state's pose; `in.clock` drives breathing and gestures, Progress()
// how far a one-shot is (with the usual length when the state has none).
const std::map<std::string, StatePoser, std::less<>>& StatePosers() {
  using In = const PoseInput&;
  using P = const HumanProportions&;
  // Built on the first call. StatePose gives Standing to a state that has no entry.
  static const std::map<std::string, StatePoser, std::less<>> posers = {
      {"Sit", [](In in, P p) { return Seated(in.clock, p); }},
      {"SitFist", [](In in, P p) { return FistsOnTheTable(in.clock, p); }},
      {"Sit_talk", [](In in, P p) { return Talking(Seated(in.clock, p), in.clock); }},
      {"Sittostand", [](In in, P p) { return StandingUp(in.clock, Progress(in, 1.5f), p); }},
      {"SittingYell", [](In in, P p) { return Yelling(in.clock, p); }},
      {"awake", [](In in, P p) { return WakingUp(Progress(in, 3), true, p); }},
      {"WakeUp", [](In in, P p) { return WakingUp(Progress(in, 2.5f), false, p); }},
      {"Sleep", [](In, P p) { return WakingUp(0, false, p); }},  // in bed, before waking
      {"CookingF", [](In in, P) { return Cooking(in.clock); }},
      {"Talking", [](In in, P p) { return Talking(TalkingPosture(in, p), in.clock); }},
      {"Wash", [](In in, P) { return Washing(in.clock, Progress(in, 2)); }},
      {"Pick",
       [](In in, P) { return Reach(in.clock, Bump(Progress(in, 1.2f), 0.45f, 0.6f), false); }},
      {"Pick_Down",
       [](In in, P) { return Reach(in.clock, Bump(Progress(in, 1.2f), 0.4f, 0.7f), true); }},
      {"Pick_Up", [](In in, P) { return PickingUp(in.clock, Progress(in, 1.2f)); }},
      {"PetFood", [](In in, P p) { return Feeding(in.clock, Progress(in, 2), p); }},
      {"DoorOpen", [](In in, P) { return DoorOpening(in.clock, Progress(in, 1)); }},
      {"Hit_Attack", [](In in, P) { return Attacking(in.clock, Progress(in, 0.8f)); }},
  };
  return posers;
}

BodyPose StatePose(const PoseInput& in, const HumanProportions& p) {
  // The bool "Dead" floors a figure whatever it was doing.
  if (in.state == "Dead") return Falling(in.time, p);
  // The state may still be another one here, so its time says nothing about the fall; the time
  // since the bool was set does.
  if (in.dead) return Falling(in.deadTime, p);
  const auto& posers = StatePosers();
  const auto it = posers.find(in.state);
  return it != posers.end() ? it->second(in, p) : Standing(in.clock);
}

void CarryWithBothArms(BodyPose& b, float w) {
  if (w <= 0) return;
  const BodyPose carry{
      .shoulderL = {-62, 0, -14}, .shoulderR = {-62, 0, 14}, .elbowL = -55, .elbowR = -55};
  // Only the arms are mixed, so a bent back or seated legs stay as they were.
  b.shoulderL = engine::Lerp(b.shoulderL, carry.shoulderL, w);
  b.shoulderR = engine::Lerp(b.shoulderR, carry.shoulderR, w);
  b.elbowL += (carry.elbowL - b.elbowL) * w;
  b.elbowR += (carry.elbowR - b.elbowR) * w;
}

void Stride(BodyPose& b, const PoseInput& in, const HumanProportions& p) {
  const float w = in.walk;
  if (w <= 0) return;
  // A faster walk swings wider: 25.6 degrees at 1.1 m/s, kept between 10 and 34.
  const float swing = std::clamp(8 + 16 * in.walkSpeed, 10.f, 34.f);
  const float s = std::sin(in.walkPhase), c = std::cos(in.walkPhase);
  // The leg swinging forward bends its knee; the other pushes off straight.
  b.hipL.x += w * -swing * s;
  b.hipR.x += w * swing * s;
  b.kneeL += w * 1.3f * swing * std::max(0.f, -c);
  b.kneeR += w * 1.3f * swing * std::max(0.f, c);
  b.ankleL += w * -6 * s;
  b.ankleR += w * 6 * s;
  // Arms swing against the legs.
  b.shoulderL.x += w * 0.8f * swing * s;
  b.shoulderR.x += w * -0.8f * swing * s;
  b.elbowL += w * -12;
  b.elbowR += w * -12;
  // Pelvis and spine twist opposite ways, so the chest keeps facing nearly ahead.
  b.pelvis.y += w * 5 * s;
  b.spine.y += w * -7 * s;
  b.spine.x += w * (3 + in.walkSpeed);
  // The hips bob twice per stride, highest as the legs pass and lowest when they are furthest
  // apart: +0.8 to -1.2 cm at a height of 1.66 m.
  b.hips.y += w * 0.012f * p.height * (std::abs(c) - 0.6f);
}

}  // namespace

engine::Json engine::Codec<BodyKind>::write(BodyKind k, const DumpContext&) {
  return BodyKindName(k);
}

BodyKind engine::Codec<BodyKind>::read(const Json& j, LoadContext&) {
  if (j.is_string())
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
      if (j.get<std::string>() == kKindNames[i]) return static_cast<BodyKind>(i);
  // No return follows, so this call must not come back.
  detail::Expected("a body kind: \"Woman\", \"Man\", \"Boy\" or \"Girl\"", j);
}

const char* BodyKindName(BodyKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}
bool IsChild(BodyKind kind) {
  return kind == BodyKind::Boy || kind == BodyKind::Girl;
}
// Besides the skirt, this decides the default bare legs and the longer hair cap in HumanFigure.
bool WearsDress(BodyKind kind) {
  return kind == BodyKind::Woman || kind == BodyKind::Girl;
}

HumanProportions ProportionsOf(BodyKind kind, float height) {
  constexpr float kUsual[] = {1.66f, 1.8f, 1.32f, 1.27f};
  // A height of zero or less takes the kind's usual one.
  const float h = height > 0 ? height : kUsual[static_cast<std::size_t>(kind)];
  const bool child = IsChild(kind);
  const bool man = kind == BodyKind::Man;
  HumanProportions p{};
  p.height = h;
  // Children have shorter legs and bigger heads for their size.
  p.ankle = 0.04f * h;
  p.thigh = (child ? 0.225f : 0.245f) * h;
  p.shin = (child ? 0.215f : 0.235f) * h;
  // Being the sum of the leg's parts, 0.52 of the height for adults and 0.48 for children, it lets
  // straight legs just reach the ground.
  p.hipHeight = p.thigh + p.shin + p.ankle;
  p.torso = (child ? 0.28f : 0.285f) * h;
  p.neck = (child ? 0.03f : 0.035f) * h;
  p.head = (child ? 0.175f : 0.145f) * h;
  p.footLength = 0.15f * h;
  p.footWidth = 0.055f * h;
  p.shoulderHalf = (man ? 0.125f : child ? 0.112f : 0.108f) * h;
  p.hipHalf = (kind == BodyKind::Woman ? 0.058f : 0.052f) * h;
  p.chestDepth = (man ? 0.12f : 0.11f) * h;
  p.upperArm = 0.175f * h;
  p.forearm = 0.15f * h;
  p.hand = 0.058f * h;
  p.armRadius = (man ? 0.026f : 0.022f) * h;
  p.thighRadius = (man ? 0.04f : 0.037f) * h;
  p.shinRadius = (man ? 0.031f : 0.028f) * h;
  return p;
}

BodyPose Blend(const BodyPose& a, const BodyPose& b, float t) {
  using engine::Lerp;
  // Angles are mixed number by number, not along the shortest turn. A field added to BodyPose
  // needs a line below, or it falls back to its default during a fade.
  const auto mix = [t](float x, float y) { return x + (y - x) * t; };
  BodyPose r;
  r.hips = Lerp(a.hips, b.hips, t);
  r.pelvis = Lerp(a.pelvis, b.pelvis, t);
  r.spine = Lerp(a.spine, b.spine, t);
  r.neck = Lerp(a.neck, b.neck, t);
  r.head = Lerp(a.head, b.head, t);
  r.shoulderL = Lerp(a.shoulderL, b.shoulderL, t);
  r.shoulderR = Lerp(a.shoulderR, b.shoulderR, t);
  r.elbowL = mix(a.elbowL, b.elbowL);
  r.elbowR = mix(a.elbowR, b.elbowR);
  r.hipL = Lerp(a.hipL, b.hipL, t);
  r.hipR = Lerp(a.hipR, b.hipR, t);
  r.kneeL = mix(a.kneeL, b.kneeL);
  r.kneeR = mix(a.kneeR, b.kneeR);
  r.ankleL = mix(a.ankleL, b.ankleL);
  r.ankleR = mix(a.ankleR, b.ankleR);
  r.mouth = mix(a.mouth, b.mouth);
  return r;
}

bool LegsCanWalk(const std::string& state) {
  // The empty name lets a figure without an animator stride. HumanFigure applies the same test
  // before "Walk" may replace a state.
  static const char* const kStanding[] = {"", "Idle", "Walk", "Talking", "DoorOpen", "Hit_Attack"};
  return std::find_if(std::begin(kStanding), std::end(kStanding),
                      [&](const char* s) { return state == s; }) != std::end(kStanding);
}

BodyPose PoseOf(const PoseInput& in, const HumanProportions& p) {
  BodyPose b = StatePose(in, p);
  // Comes before carrying, so that a full carrying weight wins over the stirring arms. The dead
  // skip it, since it would lift them back to standing.
  if (in.cooking > 0 && !in.dead) b = Blend(b, Cooking(in.clock), std::min(in.cooking, 1.f));
  CarryWithBothArms(b, std::clamp(in.carrying, 0.f, 1.f));
  // Last, because it adds to the finished angles; a mix after it would damp the swing.
  if (!in.dead && LegsCanWalk(in.state)) Stride(b, in, p);
  return b;
}
