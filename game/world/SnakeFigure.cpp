/*
 * Builds a snake out of named parts, then poses every part afresh each frame from a few running
 * values. Awake corrects unusable sizes, builds the body if there is none yet and collects the
 * parts by name; LateUpdate advances the clocks, then places each part by its distance behind the
 * head. Wave, rearing and taper all depend on that distance, so no part relies on another's pose.
 */
#include "game/world/SnakeFigure.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "game/world/FigureParts.hpp"

using engine::Primitive;
using engine::Transform;
using engine::Vec3;
using figure::Shape;

namespace {
constexpr float kWaveLength = 0.9f;  // metres between crests
constexpr float kWaveHertz = 0.7f;
constexpr float kSwayShare = 0.08f;  // the sway's size against the length
}  // namespace

void SnakeFigure::reflect(engine::Visitor& v) {
  v.field("length", length);
  v.field("segments", segments);
  v.field("thickness", thickness);
  v.field("skin", skin);
  v.field("bands", bands);
  v.field("groundLevel", groundLevel);
}

void SnakeFigure::Awake() {
  // spacing() divides by segments, thicknessAt() by segments - 1 and wave() by length, so the
  // sizes are put right before any of them runs.
  if (segments < 3 || length < kShortest || thickness <= 0) {
    engine::Log::Warning(
        "SnakeFigure on '" + gameObject().name + "': length " + std::to_string(length) + ", " +
        std::to_string(segments) + " segments, thickness " + std::to_string(thickness) +
        " make no snake; using at least " + std::to_string(kShortest) + " m, 3 segments and 0.09");
    segments = std::max(segments, 3);
    length = std::max(length, kShortest);
    if (thickness <= 0) thickness = 0.09f;
  }
  bool built = false;
  // Parts are looked up by name whether or not they were just built, so the names here must match
  // those in build().
  Transform& body = figure::BodyOf(transform(), groundLevel, "Head", &built);
  if (!built) build(body);
  parts_.clear();
  parts_.push_back(&figure::Find(body, "Head"));
  for (int i = 1; i < segments; ++i)
    parts_.push_back(&figure::Find(body, "Segment" + std::to_string(i)));
  tongue_ = &figure::Find(body, "Head/Tongue");
}

void SnakeFigure::build(Transform& body) {
  const auto scales = figure::Paint(skin);
  const auto banded = figure::Paint(bands);
  const float step = spacing();
  Transform& head = figure::Pivot(body, "Head", {0, thickness / 2, 0});
  Shape(head, "Skull", Primitive::Sphere, {0, 0.01f, 0.02f},
        {1.5f * thickness, 0.8f * thickness, 2.2f * thickness}, scales);
  const auto eye = figure::Paint({0.95f, 0.8f, 0.1f});
  for (float side : {-1.f, 1.f})
    Shape(head, side < 0 ? "EyeL" : "EyeR", Primitive::Sphere,
          {side * 0.55f * thickness, 0.35f * thickness, 0.55f * thickness}, Vec3(0.35f * thickness),
          eye);
  Shape(head, "Tongue", Primitive::Cube, {0, 0, 1.3f * thickness},
        {0.12f * thickness, 0.05f * thickness, 0.9f * thickness},
        figure::Paint({0.8f, 0.1f, 0.15f}));
  for (int i = 1; i < segments; ++i) {
    const float d = thicknessAt(i);
    Transform& seg = figure::Pivot(body, "Segment" + std::to_string(i), {0, d / 2, -step * i});
    // At the default size the step is 0.1 m and each segment is scaled to 0.25 along the body, so
    // neighbours overlap.
    Shape(seg, "Scales", Primitive::Sphere, {0, 0, 0}, {d, 0.85f * d, 2.5f * step},
          i % 3 == 0 ? banded : scales);
  }
}

float SnakeFigure::wave(float s) const {
  // The head sways least; the wave grows along the body.
  const float grow = std::min(1.f, 0.3f + s / (0.35f * length));
  // grow rises from 0.3 at the head to 1 at 0.245 of the length, 0.39 m for 1.6 m. Subtracting the
  // clock term sends the crests tailwards at 0.9 × 0.7 = 0.63 m/s.
  return amplitude_ * kSwayShare * length * grow *
         std::sin(figure::kTau * (s / kWaveLength - kWaveHertz * clock_));
}

void SnakeFigure::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name != kCaneName) return;
  // With an animator the hit lasts as long as its state; without one, hitClock_ times it, and -1
  // means no hit is running.
  if (auto* animator = GetComponent<engine::Animator>())
    animator->Play(kHitState);
  else
    hitClock_ = 0;
}

void SnakeFigure::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  const auto* animator = GetComponent<engine::Animator>();
  const std::string state = animator ? animator->currentState(0) : std::string();
  const bool dead = state == kDeadState;
  if (hitClock_ >= 0) hitClock_ = hitClock_ + dt > kHitSeconds ? -1 : hitClock_ + dt;
  const bool hit = state == kHitState || hitClock_ >= 0;
  // The clock adds up scaled steps, so a change of pace never makes the wave jump, and death
  // freezes it in place.
  if (!dead) clock_ += dt * (hit ? 2.5f : 1.f);
  amplitude_ += ((dead ? 0.25f : 1.f) - amplitude_) * figure::Approach(dt, 0.3f);
  rear_ += ((hit ? 1.f : 0.f) - rear_) * figure::Approach(dt, 0.08f);

  const float step = spacing();
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const float s = step * static_cast<float>(i);
    // Rearing lifts the first segments, the head most, and draws them back.
    const float lift = rear_ * std::max(0.f, 1 - s / (0.3f * length));
    // The slope is measured over 2 cm around s. The body runs towards -z, hence the minus sign
    // when it becomes a yaw.
    const float slope = (wave(s + 0.01f) - wave(s - 0.01f)) / 0.02f;
    Transform& part = *parts_[i];
    // For 1.6 m, a full rear lifts the head 0.35 m and draws it back 0.1 m; the effect ends 0.48 m
    // along the body.
    part.setLocalPosition({wave(s), thicknessAt(static_cast<int>(i)) / 2 + 0.22f * length * lift,
                           -s - 0.06f * length * lift});
    part.setLocalEulerAngles({-50 * lift, std::atan(-slope) * engine::kRad2Deg, 0});
  }
  // The tongue flicks out for a moment every second and a half.
  const bool out = !dead && std::fmod(clock_, 1.5f) < 0.25f;
  // The dead check matters because a stopped clock could otherwise hold the tongue out.
  tongue_->gameObject().SetActive(out || hit);
}

float SnakeFigure::thicknessAt(int i) const {
  if (i == 0) return thickness;
  // Thickest behind the head, thinning to a point at the tail.
  const float u = static_cast<float>(i) / static_cast<float>(segments - 1);
  // With 16 segments, the first five keep full thickness (u = 0.33 gives 1.04, clamped to 1); the
  // last gets 1.15 - 0.95 = 0.2 of it.
  return thickness * std::clamp(1.15f - 0.95f * u * u, 0.2f, 1.f);
}
