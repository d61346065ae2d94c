#include "kits/car/VehicleController.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits {

using engine::Vec3;

namespace {
constexpr float kSharpTurnSpeed = 5;  // m/s a StepToward drive slows to for a turn of 90° or more
}

void VehicleController::reflect(engine::Visitor& v) {
  v.field("canControl", canControl);
  v.field("maxSpeed", maxSpeed);
  v.field("maxReverseSpeed", maxReverseSpeed);
  v.field("acceleration", acceleration);
  v.field("brakeDeceleration", brakeDeceleration);
  v.field("handbrakeDeceleration", handbrakeDeceleration);
  v.field("rollingDeceleration", rollingDeceleration);
  v.field("maxSteerAngle", maxSteerAngle);
  v.field("wheelBase", wheelBase);
  v.field("arriveDistance", arriveDistance);
  v.op("StepToward", this, &VehicleController::StepToward);
  v.op("Stop", this, &VehicleController::Stop);
}

Vec3 VehicleController::heading() const {
  const Vec3 f = transform().forward();
  return engine::Normalized(Vec3(f.x, 0, f.z));
}

float VehicleController::speed() const {
  const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  return body ? glm::dot(body->velocity, heading()) : 0.f;
}

VehicleController::Controls VehicleController::controls() const {
  if (!canControl) return {0, 0, true};
  if (override_) return *override_;
  return {std::clamp(TouchInput::GetAxis("Vertical"), -1.f, 1.f),
          std::clamp(TouchInput::GetAxis("Horizontal"), -1.f, 1.f),
          TouchInput::GetButton("Handbrake") || engine::Input::GetKey(engine::KeyCode::Space)};
}

bool VehicleController::StepToward(Vec3 target) {
  if (!isActiveAndEnabled()) return false;
  Vec3 to = target - transform().position();
  to.y = 0;
  const float distance = engine::Magnitude(to);
  if (distance <= arriveDistance) {
    override_ = Controls{0, 0, true};
    return true;
  }
  const Vec3 forward = heading();
  const Vec3 right(forward.z, 0, -forward.x);
  const float angle = std::atan2(glm::dot(to, right), glm::dot(to, forward)) * engine::kRad2Deg;
  // Fast enough to stop at the target with the brakes, slower in sharp turns.
  float wanted = std::min(maxSpeed, std::sqrt(2 * brakeDeceleration * (distance - arriveDistance)));
  if (std::abs(angle) >= 90) wanted = std::min(wanted, kSharpTurnSpeed);
  override_ = Controls{speed() < wanted ? 1.f : -1.f,
                       std::clamp(angle / std::max(maxSteerAngle, 1.f), -1.f, 1.f), false};
  return false;
}

void VehicleController::Stop() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->velocity = engine::vec3::zero;
  body->angularVelocity = engine::vec3::zero;
}

void VehicleController::FixedUpdate() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body || body->isKinematic) return;
  const float dt = engine::Time::fixedDeltaTime();
  const Controls c = controls();
  const Vec3 forward = heading();
  const float v = nextSpeed(glm::dot(body->velocity, forward), c, dt);
  body->velocity = forward * v + Vec3(0, body->velocity.y, 0);
  const float steer = c.steer * maxSteerAngle * engine::kDeg2Rad;
  body->angularVelocity.y = wheelBase > 0 ? v * std::tan(steer) / wheelBase : 0.f;
}

void VehicleController::LateUpdate() {
  // A StepToward drive holds for the physics steps of one frame.
  override_.reset();
}

float VehicleController::nextSpeed(float current, const Controls& c, float dt) const {
  float next;
  if (c.handbrake)
    next = engine::MoveTowards(current, 0.f, handbrakeDeceleration * dt);
  else if (c.throttle > 0)
    next = current < 0 ? engine::MoveTowards(current, 0.f, brakeDeceleration * c.throttle * dt)
                       : engine::MoveTowards(current, maxSpeed, acceleration * c.throttle * dt);
  else if (c.throttle < 0)
    next = current > 0
               ? engine::MoveTowards(current, 0.f, brakeDeceleration * -c.throttle * dt)
               : engine::MoveTowards(current, -maxReverseSpeed, acceleration * -c.throttle * dt);
  else
    next = engine::MoveTowards(current, 0.f, rollingDeceleration * dt);
  return std::clamp(next, -maxReverseSpeed, maxSpeed);
}

}  // namespace kits
