#include "kits/character/ThirdPersonController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "kits/common/SolidHit.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kSkin = 0.02f;  // gap kept to walls, so the next cast starts outside them
// How far past the move the walls are looked for, in radii: enough to meet a
// wall approached at up to 75 degrees from straight on.
constexpr float kWallSearchRadii = 4;
// The side casts run these shares of the radius out from the middle one: a
// door frame's corner that only a shoulder would touch is found too, and
// found near where it is, so the figure slides round it the right way.
constexpr float kSideCasts[] = {0.3f, 0.6f, 0.9f};
// Blocked head on, she looks this far to each side, in radii, for the end of
// what stops her, and steps that way at this share of her speed.
constexpr float kOpeningReach = 1.6f;
constexpr float kSidestep = 0.6f;
// Walked less than this share of the step: blocked.
constexpr float kBlocked = 0.1f;

// A vector with no flat part comes back as zero; cameraForward tests for that, and clear then
// ignores the surface as a wall.
Vec3 Planar(Vec3 v) {
  return engine::Normalized(Vec3(v.x, 0, v.z));
}
}  // namespace

void ThirdPersonController::reflect(engine::Visitor& v) {
  v.field("moveSpeed", moveSpeed);
  v.field("turnSpeed", turnSpeed);
  v.field("stepOffset", stepOffset);
  v.field("groundCheckDistance", groundCheckDistance);
  v.field("stoppingDistance", stoppingDistance);
  v.field("cam", cam);
  v.field("controls", controls);
  v.op("StepToward", this, &ThirdPersonController::StepToward);
}

void ThirdPersonController::Awake() {
  capsule_ = GetComponent<engine::CapsuleCollider>();
  if (capsule_) return;
  engine::Log::Error(describe() +
                     " needs a CapsuleCollider on its object; the controller is switched off");
  // Switching off keeps Update from running, since capsule() dereferences capsule_ without a test.
  setEnabled(false);
}

void ThirdPersonController::Start() {
  // Looked up here: the rig's animator may be added after this component.
  animator_ = GetComponentInChildren<engine::Animator>(true);
}

bool ThirdPersonController::StepToward(Vec3 target) {
  if (!isActiveAndEnabled()) return false;
  Vec3 to = target - transform().position();
  to.y = 0;
  const float distance = engine::Magnitude(to);
  if (distance <= stoppingDistance) {
    override_ = engine::vec3::zero;
    return true;
  }
  // Shortens the last step so it lands on the target: with a reach of 0.2 and 0.1 left to go, the
  // direction is halved.
  const float reach = moveSpeed * engine::Time::deltaTime();
  override_ = to / distance * (reach > distance ? distance / reach : 1.f);
  return false;
}

void ThirdPersonController::Update() {
  const float dt = engine::Time::deltaTime();
  const Vec3 direction = moveDirection();
  if (dt <= 0) return;
  turn(direction, dt);
  const Vec3 start = transform().position();
  Vec3 walked = walk(direction * moveSpeed * dt);
  transform().setPosition(start + walked);
  if (aboveStep(start.y)) {
    walked = engine::vec3::zero;
    transform().setPosition(start);
  }
  const float dy = fall(dt);
  transform().setPosition(transform().position() + Vec3(0, dy, 0));
  animate(moveSpeed > 0 ? engine::Magnitude(walked) / (moveSpeed * dt) : 0.f, lastTurn_);
}

void ThirdPersonController::OnDisable() {
  override_.reset();
  heldForward_.reset();
  verticalSpeed_ = 0;
  lastTurn_ = 0;
  animate(0, 0);
}

Vec3 ThirdPersonController::moveDirection() {
  if (override_) return std::exchange(override_, std::nullopt).value();
  Vec2 input(TouchInput::GetAxis("Horizontal"), TouchInput::GetAxis("Vertical"));
  if (const engine::Behaviour* c = controls.get(); c && !c->isActiveAndEnabled()) input = {0, 0};
  if (glm::length(input) > 1) input = glm::normalize(input);
  const bool pressed = freshKeyPress();
  // Walking towards the camera turns the camera round; steering by the camera
  // of the moment would make a held key walk in circles. So a held direction
  // keeps the camera frame it began with, and a new press (a key going down
  // while the last one's eased axis still runs out), or the player turning
  // the view, takes the camera as it is on screen now.
  if (glm::length(input) < 1e-3f) {
    heldForward_.reset();
    return engine::vec3::zero;
  }
  if (!heldForward_ || pressed || lookTurned()) heldForward_ = cameraForward();
  return toWorld(input, *heldForward_);
}

// A direction key went down this frame: one of the key axes left 0 or
// reversed. The stick counts only when its finger first touches (the latch
// above starts then), not each time the thumb crosses an axis.
bool ThirdPersonController::freshKeyPress() {
  const Vec2 now(glm::sign(engine::Input::GetAxisRaw("Horizontal")),
                 glm::sign(engine::Input::GetAxisRaw("Vertical")));
  const bool fresh = (now.x != 0 && now.x != lastKeys_.x) || (now.y != 0 && now.y != lastKeys_.y);
  lastKeys_ = now;
  return fresh;
}

bool ThirdPersonController::lookTurned() {
  return TouchInput::GetAxis("Mouse X") != 0;
}

Vec3 ThirdPersonController::cameraForward() const {
  const engine::Transform* c = cam.get();
  if (!c) return engine::vec3::forward;
  const Vec3 forward = Planar(c->forward());
  // A camera looking straight down: its top edge points ahead.
  return forward == engine::vec3::zero ? Planar(c->up()) : forward;
}

Vec3 ThirdPersonController::toWorld(Vec2 input, Vec3 forward) {
  // The flat forward turned a quarter to the right: (0, 0, 1) gives (1, 0, 0).
  const Vec3 right(forward.z, 0, -forward.x);
  return forward * input.y + right * input.x;
}

ThirdPersonController::Capsule ThirdPersonController::capsule() const {
  const engine::CapsuleCollider& cc = *capsule_;
  const Vec3 scale = glm::abs(transform().lossyScale());
  const float radius = cc.radius * std::max(scale.x, scale.z);
  // The half height is never less than the radius, so a very short capsule counts as a sphere.
  return {transform().TransformPoint(cc.center), radius,
          std::max(cc.height * scale.y * 0.5f, radius)};
}

void ThirdPersonController::turn(Vec3 direction, float dt) {
  if (engine::Magnitude(direction) < 1e-3f) {
    lastTurn_ = 0;
    return;
  }
  const float yaw = transform().eulerAngles().y;
  const float wanted = std::atan2(direction.x, direction.z) * engine::kRad2Deg;
  const float delta = engine::DeltaAngle(yaw, wanted);
  const float limit = turnSpeed * dt;
  transform().setRotation(engine::Euler(0, yaw + std::clamp(delta, -limit, limit), 0));
  // Taken from the whole remaining angle, not the limited step: 45 degrees still to turn gives
  // 0.5.
  lastTurn_ = std::clamp(delta / 90.f, -1.f, 1.f);
}

// Up to three pieces: the free part, then the rest slid along what stopped
// it, then once more along what stops that (a corner met while sliding).
Vec3 ThirdPersonController::walk(Vec3 step) const {
  const Vec3 whole = step;
  Vec3 moved{0, 0, 0};
  for (int piece = 0; piece < 3 && engine::Magnitude(step) > 1e-6f; ++piece) {
    Vec3 wall{0, 0, 0};
    const Vec3 free = clear(step, moved, &wall);
    moved += free;
    if (wall == engine::vec3::zero) break;
    step -= free;
    step -= wall * std::min(0.f, glm::dot(step, wall));
  }
  if (engine::Magnitude(moved) < kBlocked * engine::Magnitude(whole))
    moved += intoOpening(whole, moved);
  return moved;
}

// Pressed into a wall that ends just beside her (a doorway's jamb, with the
// kitchen's leaf lying open along it, which is no wall to her), she steps
// along it into the opening instead of standing there: the way is open
// where a cast beside her reaches past the wall's end, and the other side
// is wall too (at a lone post either way would do, so she stands).
Vec3 ThirdPersonController::intoOpening(Vec3 step, Vec3 from) const {
  const auto cast = stepCast(step, from);
  if (!cast) return engine::vec3::zero;
  const auto& [length, direction, right, c, reach] = *cast;
  bool open[2];
  for (int s = 0; s < 2; ++s) {
    const Vec3 origin = c.center + right * ((s == 0 ? 1.f : -1.f) * kOpeningReach * c.radius);
    open[s] = !SolidHit(transform(), origin, direction, reach);
  }
  if (open[0] == open[1]) return engine::vec3::zero;
  const Vec3 aside = right * (open[0] ? 1.f : -1.f) * (length * kSidestep);
  return clear(aside, from, nullptr);
}

std::optional<ThirdPersonController::StepCast> ThirdPersonController::stepCast(Vec3 step,
                                                                               Vec3 from) const {
  const float length = engine::Magnitude(step);
  if (length < 1e-6f) return std::nullopt;
  const Vec3 direction = step / length;
  Capsule c = capsule();
  c.center += from;
  return StepCast{length, direction, Vec3(direction.z, 0, -direction.x), c,
                  length + c.radius * kWallSearchRadii};
}

Vec3 ThirdPersonController::clear(Vec3 step, Vec3 from, Vec3* wallNormal) const {
  const auto cast = stepCast(step, from);
  if (!cast) return engine::vec3::zero;
  const auto& [length, direction, right, c, reach] = *cast;
  const float knee = c.center.y - c.halfHeight + stepOffset;
  float allowed = length;
  Vec3 normal{0, 0, 0};
  const auto keep = [&](float free, Vec3 n) {
    if (free >= allowed) return;
    allowed = std::max(0.f, free);
    normal = n;
  };
  for (const float height : {c.center.y, std::min(knee, c.center.y)}) {
    const Vec3 middle(c.center.x, height, c.center.z);
    // Down the middle, a wall is a plane: the capsule touches it when its
    // middle is a radius from it, which along an oblique move is further
    // than the radius.
    if (const auto hit = SolidHit(transform(), middle, direction, reach)) {
      const Vec3 n = Planar(hit->normal);
      const float across = -glm::dot(direction, n);
      if (across > 1e-3f) keep((hit->distance * across - c.radius - kSkin) / across, n);
    }
    // Along the sides, what a cast meets beside the middle one is a corner (a
    // door frame's edge): the capsule touches that point, and then slides
    // round it, away from it.
    for (const float share : kSideCasts)
      for (const float side : {1.f, -1.f}) {
        const Vec3 origin = middle + right * (side * share * c.radius);
        const auto hit = SolidHit(transform(), origin, direction, reach);
        if (!hit) continue;
        Vec3 q = hit->point - middle;
        q.y = 0;
        const float along = glm::dot(q, direction);
        const float lateral2 = glm::dot(q, q) - along * along;
        if (along <= 0 || lateral2 >= c.radius * c.radius) continue;
        const float touch = along - std::sqrt(c.radius * c.radius - lateral2) - kSkin;
        const Vec3 at = middle + direction * std::max(0.f, touch);
        keep(touch, Planar(at - hit->point));
      }
  }
  if (wallNormal) *wallNormal = normal;
  return direction * allowed;
}

bool ThirdPersonController::aboveStep(float feetBefore) const {
  const Capsule c = capsule();
  const auto ground = groundHeight(c, c.halfHeight + groundCheckDistance);
  return ground && *ground > feetBefore + stepOffset + kSkin;
}

float ThirdPersonController::fall(float dt) {
  const Capsule c = capsule();
  verticalSpeed_ += engine::Physics::gravity().y * dt;
  // Lengthening the probe by this frame's drop keeps a fast fall from passing the ground between
  // two frames.
  const float drop = std::max(0.f, -verticalSpeed_ * dt);
  // While the figure rises the ground is not probed, or it would be pulled straight back down.
  if (verticalSpeed_ <= 0) {
    if (const auto ground = groundHeight(c, c.halfHeight + groundCheckDistance + drop)) {
      grounded_ = true;
      verticalSpeed_ = 0;
      // The offset that puts the feet on the ground: positive up a step, negative down a slope
      // within reach.
      return *ground - (c.center.y - c.halfHeight);
    }
  }
  grounded_ = false;
  return verticalSpeed_ * dt;
}

std::optional<float> ThirdPersonController::groundHeight(const Capsule& c, float reach) const {
  const auto hit = SolidHit(transform(), c.center, engine::vec3::down, reach);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

void ThirdPersonController::animate(float forward, float turn) const {
  engine::Animator* animator = animator_.get();
  if (!animator) return;
  animator->SetFloat("Forward", std::clamp(forward, 0.f, 1.f));
  animator->SetFloat("Turn", turn);
  animator->SetBool("OnGround", grounded_);
}

}  // namespace kits
