#include "kits/character/ThirdPersonCamera.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "kits/common/CameraClearance.hpp"

namespace kits {

using engine::Vec3;

namespace {
constexpr float kRiseStep = 10;  // degrees between the pitches tried
// How quickly the camera rises over a wall and comes down again (1/s): up
// briskly, so the figure is soon whole again, down gently.
constexpr float kRiseSharpness = 8;
constexpr float kSettleSharpness = 3;
// Points of the figure that must be in sight, above its feet (metres).
constexpr float kSightHeights[] = {0.15f, 0.9f};
// A boom shorter than this puts the camera on her head: it cuts round instead.
constexpr float kCutBelow = 1.2f;
// Risen this far over a wall, the camera swings behind the way she walks,
// unless she walks more than kSwingWithin degrees away from its heading.
constexpr float kSwingAtRise = 30;
constexpr float kSwingWithin = 120;
// Degrees either way the camera looks for a heading that sees her whole.
constexpr float kTurnAways[] = {30, 60, 90, 120, 150, 180};

Vec3 Back(float pitch, float heading) {
  return -(engine::Euler(pitch, heading, 0) * engine::vec3::forward);
}
}  // namespace

float ThirdPersonCamera::verticalOffset = 20;

void ThirdPersonCamera::reflect(engine::Visitor& v) {
  v.classField("verticalOffset", verticalOffset);
  v.field("target", target);
  v.field("distance", distance);
  v.field("pivotHeight", pivotHeight);
  v.field("headingFollow", headingFollow);
  v.field("minDistance", minDistance);
}

void ThirdPersonCamera::OnEnable() {
  behindNext_ = true;
}

void ThirdPersonCamera::LateUpdate() {
  const engine::Transform* followed = target.get();
  if (!followed) return;
  float heading = trailedHeading(*followed, transform().eulerAngles().y);
  const Vec3 pivot = followed->position() + engine::vec3::up * pivotHeight;
  Framing framing = frame(*followed, pivot, heading);
  const bool turned = framing.boom < kCutBelow && headingFollow > 0;
  if (turned) std::tie(heading, framing) = turnedAway(*followed, pivot, heading, framing);
  if (placed_ || turned) {
    rise_ = framing.rise;
  } else {
    const float sharpness = framing.rise > rise_ ? kRiseSharpness : kSettleSharpness;
    rise_ += (framing.rise - rise_) * (1 - std::exp(-sharpness * engine::Time::deltaTime()));
  }
  const float at = pitch(rise_);
  const Vec3 back = Back(at, heading);
  // Wherever the rise has got to, the camera stands clear of walls and leaves.
  const float boom = CameraClearance(*followed, pivot, back, distance);
  transform().SetPositionAndRotation(pivot + back * boom, engine::Euler(at, heading, 0));
}

// Pressed against a wall with the camera's place behind it, no rise clears
// the wall: the camera cuts round to the nearest heading from which it sees
// her whole, rather than stand on her head while it swings there.
std::pair<float, ThirdPersonCamera::Framing> ThirdPersonCamera::turnedAway(
    const engine::Transform& followed, Vec3 pivot, float heading, Framing here) const {
  for (const float away : kTurnAways)
    for (const float sign : {1.f, -1.f}) {
      const Framing there = frame(followed, pivot, heading + sign * away);
      if (there.good) return {heading + sign * away, there};
    }
  return {heading, here};
}

float ThirdPersonCamera::pitch(float rise) const {
  return std::min(verticalOffset + rise, std::max(verticalOffset, kMaxPitch));
}

// The camera hangs `distance` behind the figure on a string: where it stood
// last frame, seen from where she stands now, gives the heading. A figure
// walking away keeps it; one walking across pulls it round behind her; one
// standing still leaves it where it is.
float ThirdPersonCamera::trailedHeading(const engine::Transform& followed, float heading) {
  const Vec3 now = followed.position();
  const float moved = hasLast_ ? glm::length(now - lastTargetPosition_) : 0.f;
  placed_ = behindNext_ || moved > kPlacedDistance;
  const Vec3 last = lastTargetPosition_;
  lastTargetPosition_ = now;
  hasLast_ = true;
  behindNext_ = false;
  if (headingFollow <= 0) return heading;
  if (placed_) return followed.eulerAngles().y;
  if (moved <= 1e-4f) return heading;
  Vec3 stood = last + Back(0, heading) * distance;
  Vec3 to = now - stood;
  to.y = 0;
  if (glm::length(to) < 1e-4f) return heading;
  float wanted = std::atan2(to.x, to.z) * engine::kRad2Deg;
  // Risen high over a wall (she has walked on past the corner of a room it
  // stood behind), the string alone would leave the camera there, over her
  // head: it swings round behind the way she walks, out from behind the
  // wall. Not when she walks towards it: that would turn the view round
  // under a held key.
  const Vec3 walked = now - last;
  const float walking = std::atan2(walked.x, walked.z) * engine::kRad2Deg;
  if (rise_ >= kSwingAtRise && std::abs(engine::DeltaAngle(heading, walking)) <= kSwingWithin)
    wanted = walking;
  const float step = headingFollow * engine::Time::deltaTime();
  return heading + std::clamp(engine::DeltaAngle(heading, wanted), -step, step);
}

// The least rise from which the boom is long enough and she is whole in
// sight; failing that, the rise with the longest boom that sees her whole
// (a doorway's jambs beside her), or the longest boom at all.
ThirdPersonCamera::Framing ThirdPersonCamera::frame(const engine::Transform& followed, Vec3 pivot,
                                                    float heading) const {
  const Vec3 feet = followed.position();
  const float needed = std::min(minDistance, distance);
  const float top = std::max(0.f, kMaxPitch - verticalOffset);
  Framing best{top, 0, false};
  bool bestWhole = false;
  for (float rise = 0;; rise = std::min(rise + kRiseStep, top)) {
    const Vec3 back = Back(pitch(rise), heading);
    const float boom = CameraClearance(followed, pivot, back, distance);
    const Vec3 camera = pivot + back * boom;
    const bool whole = std::all_of(
        std::begin(kSightHeights), std::end(kSightHeights),
        [&](float h) { return CameraSees(followed, feet + engine::vec3::up * h, camera); });
    if (boom >= needed && whole) return {rise, boom, true};
    if ((whole && !bestWhole) || (whole == bestWhole && boom > best.boom)) {
      best = {rise, boom, false};
      bestWhole = whole;
    }
    if (rise >= top) return best;
  }
}

}  // namespace kits
