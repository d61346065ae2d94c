/*
 * Moves a walking figure by setting its transform directly, using ray casts against solid
 * colliders instead of a physics body. Each Update takes a direction from StepToward or the touch
 * axes, turns the figure, walks it with sliding along walls, then settles it on the ground or lets
 * it fall. The animator is fed last, from what the movement really achieved. A StepToward order
 * lasts for one Update, so a caller repeats it each frame until it returns true.
 */
#include "kits/character/ThirdPersonController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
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
  // Read before the dt test, so a pending StepToward order is used up even in a frame where no
  // time passes.
  const Vec3 direction = moveDirection();
  if (dt <= 0) return;
  turn(direction, dt);
  const Vec3 walked = walk(direction * moveSpeed * dt);
  // The sideways move is applied before fall, which probes for ground beneath the new position.
  transform().setPosition(transform().position() + walked);
  const float dy = fall(dt);
  transform().setPosition(transform().position() + Vec3(0, dy, 0));
  // Uses the distance covered, not the input, so a figure held by a wall does not play a full
  // walk.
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
  // Only longer input is shortened: (1, 1) becomes about (0.71, 0.71), while a half-pushed stick
  // keeps its slower pace.
  if (glm::length(input) > 1) input = glm::normalize(input);
  // Walking towards the camera turns the camera round; steering by the camera
  // of the moment would make a held key walk in circles.
  if (glm::length(input) < 1e-3f) {
    heldForward_.reset();
    return engine::vec3::zero;
  }
  if (!heldForward_) heldForward_ = cameraForward();
  return toWorld(input, *heldForward_);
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

// Goes as far as the wall allows, then spends the rest of the step along it. Blocked at once by a
// wall with normal (-1, 0, 0), a step of (0.1, 0, 0.1) leaves (0, 0, 0.1). That second move is
// cleared too, so in a corner it stops at the other wall.
Vec3 ThirdPersonController::walk(Vec3 step) const {
  if (engine::Magnitude(step) < 1e-6f) return step;
  Vec3 wall{0, 0, 0};
  const Vec3 free = clear(step, &wall);
  if (wall == engine::vec3::zero) return free;
  const Vec3 rest = step - free;
  return free + clear(rest - wall * glm::dot(rest, wall));
}

Vec3 ThirdPersonController::clear(Vec3 step, Vec3* wallNormal) const {
  const float length = engine::Magnitude(step);
  if (length < 1e-6f) return engine::vec3::zero;
  const Vec3 direction = step / length;
  const Capsule c = capsule();
  const float knee = c.center.y - c.halfHeight + stepOffset;
  float allowed = length;
  // The lower ray runs stepOffset above the feet, so lower obstacles do not block and fall lifts
  // the figure onto them. It is capped at the capsule's centre.
  for (const float height : {c.center.y, std::min(knee, c.center.y)}) {
    const Vec3 origin(c.center.x, height, c.center.z);
    const auto hit = SolidHit(transform(), origin, direction, length + c.radius * kWallSearchRadii);
    if (!hit) continue;
    // The capsule touches the wall when its gap across the wall is the
    // radius, which along an oblique move is further than the radius.
    const Vec3 normal = Planar(hit->normal);
    const float across = -glm::dot(direction, normal);
    // A surface parallel to the move, or facing away from it, cannot stop it.
    if (across <= 1e-3f) continue;
    // Head-on, a hit at 0.5 with radius 0.3 leaves 0.18. At 60 degrees from straight on, across is
    // 0.5, so a hit at 1.0 leaves (0.5 - 0.32) / 0.5 = 0.36.
    const float free = std::max(0.f, (hit->distance * across - c.radius - kSkin) / across);
    if (free >= allowed) continue;
    allowed = free;
    if (wallNormal) *wallNormal = normal;
  }
  return direction * allowed;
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
