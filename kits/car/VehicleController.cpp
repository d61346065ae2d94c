#include "kits/car/VehicleController.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "kits/common/SolidHit.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits {

using engine::Vec3;

namespace {
constexpr float kSharpTurnSpeed = 5;  // m/s a StepToward drive slows to for a turn of 90° or more
constexpr float kCornerSpeed = 4;     // m/s PassThrough takes a right-angle turn at
constexpr float kCrawlSpeed = 2;      // m/s, the slowest a drive to a point goes, and backs up at
constexpr float kBackUpAngle = 45;    // degrees off the heading a point must be to back up for it
constexpr float kHeadway = 1.2f;      // seconds of road kept clear ahead, on top of arriveDistance
// A step that loses more speed than this ran into something; less is the
// ground's friction on the body, which rolling wheels do not feel.
constexpr float kImpactLoss = 0.5f;
// A car whose pedal has been down this long while it moves slower than
// kPinnedSpeed is held by something: pulling away from a stand passes that
// speed well within the time. The wall pushing the scraping nose back stays
// below it.
constexpr float kPinnedSpeed = 0.5f;  // m/s
constexpr float kPinnedAfter = 0.4f;  // s
constexpr float kScrapeSpeed = 2.5f;  // m/s the steering turns a held car as if it rolled at
}  // namespace

void VehicleController::reflect(engine::Visitor& v) {
  v.field("canControl", canControl);
  v.field("maxSpeed", maxSpeed);
  v.field("maxReverseSpeed", maxReverseSpeed);
  v.field("acceleration", acceleration);
  v.field("brakeDeceleration", brakeDeceleration);
  v.field("handbrakeDeceleration", handbrakeDeceleration);
  v.field("rollingDeceleration", rollingDeceleration);
  v.field("maxSteerAngle", maxSteerAngle);
  v.field("steerAngleAtMaxSpeed", steerAngleAtMaxSpeed);
  v.field("steerSpeed", steerSpeed);
  v.field("wheelBase", wheelBase);
  v.field("arriveDistance", arriveDistance);
  v.field("cruiseSpeed", cruiseSpeed);
  v.field("sensorHeight", sensorHeight);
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
  return {std::clamp(pedals(), -1.f, 1.f), std::clamp(TouchInput::GetAxis("Horizontal"), -1.f, 1.f),
          TouchInput::GetButton("Handbrake") || engine::Input::GetKey(engine::KeyCode::Space)};
}

// The on-screen pedals as they are held, and the keys as they are pressed:
// the keys' axis eases in and out over a third of a second like a thumb
// stick, which would keep the gas on after the key is let go. The touch kit
// answers with the eased keys when no pedal holds the axis.
float VehicleController::pedals() {
  const float eased = engine::Input::GetAxis("Vertical");
  const float touch = TouchInput::GetAxis("Vertical");
  return (touch == eased ? 0.f : touch) + engine::Input::GetAxisRaw("Vertical");
}

float VehicleController::bearing(Vec3 to) const {
  const Vec3 forward = heading();
  const Vec3 right(forward.z, 0, -forward.x);
  return std::atan2(glm::dot(to, right), glm::dot(to, forward)) * engine::kRad2Deg;
}

bool VehicleController::blockedAhead() const {
  const float range = arriveDistance + std::max(0.f, speed()) * kHeadway;
  const Vec3 origin = transform().position() + engine::vec3::up * sensorHeight;
  return SolidHit(transform(), origin, heading(), range).has_value();
}

// No faster than the speed whose turning circle still reaches the point;
// a point inside the circle even at a crawl is reached by backing up with
// the wheels turned the other way first, as a driver turns in three moves.
VehicleController::Controls VehicleController::steerAt(float angle, float distance,
                                                       float wanted) const {
  const float needed = std::atan(2 * wheelBase * std::sin(std::abs(angle) * engine::kDeg2Rad) /
                                 std::max(distance, 0.1f)) *
                       engine::kRad2Deg;
  if (std::abs(angle) > kBackUpAngle && needed > maxSteerAngle * 0.9f)
    return {speed() > -kCrawlSpeed ? -1.f : 0.f, angle > 0 ? -1.f : 1.f, false};
  const float span = maxSteerAngle - steerAngleAtMaxSpeed;
  const float reachable =
      span > 0 ? maxSpeed * std::clamp((maxSteerAngle - needed) / span, 0.f, 1.f) : maxSpeed;
  wanted = std::min(wanted, std::max(reachable, kCrawlSpeed));
  const float steer = std::clamp(angle / std::max(steerLimit(speed()), 1.f), -1.f, 1.f);
  if (blockedAhead()) return {speed() > 0.1f ? -1.f : 0.f, steer, speed() <= 0.1f};
  return {speed() < wanted ? 1.f : -1.f, steer, false};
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
  const float angle = bearing(to);
  // Fast enough to stop at the target with the brakes, slower in sharp turns.
  float wanted = std::min(maxSpeed, std::sqrt(2 * brakeDeceleration * (distance - arriveDistance)));
  if (std::abs(angle) >= 90) wanted = std::min(wanted, kSharpTurnSpeed);
  override_ = steerAt(angle, distance, wanted);
  return false;
}

bool VehicleController::PassThrough(Vec3 point, Vec3 next, float radius) {
  if (!isActiveAndEnabled()) return false;
  Vec3 to = point - transform().position();
  to.y = 0;
  const float distance = engine::Magnitude(to);
  if (distance <= radius) return true;
  const float angle = bearing(to);
  // The turn waiting at the point: slow down for it in time to take it.
  Vec3 leg = next - point;
  leg.y = 0;
  const float turn =
      engine::Magnitude(leg) > 1e-3f
          ? glm::degrees(std::acos(
                std::clamp(glm::dot(engine::Normalized(to), engine::Normalized(leg)), -1.f, 1.f)))
          : 0.f;
  const float cornerSpeed = engine::Lerp(cruiseSpeed, kCornerSpeed, std::min(turn / 90.f, 1.f));
  float wanted = std::min(
      cruiseSpeed,
      std::sqrt(cornerSpeed * cornerSpeed + 2 * brakeDeceleration * 0.5f * (distance - radius)));
  if (std::abs(angle) >= 60) wanted = std::min(wanted, kSharpTurnSpeed);
  override_ = steerAt(angle, distance, wanted);
  return false;
}

float VehicleController::steerLimit(float v) const {
  const float t = maxSpeed > 0 ? std::clamp(std::abs(v) / maxSpeed, 0.f, 1.f) : 0.f;
  return engine::Lerp(maxSteerAngle, std::min(steerAngleAtMaxSpeed, maxSteerAngle), t);
}

void VehicleController::Stop() {
  steerAngle_ = 0;
  rolling_ = 0;
  pinnedFor_ = 0;
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->velocity = engine::vec3::zero;
  body->angularVelocity = engine::vec3::zero;
}

void VehicleController::FixedUpdate() {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body || body->isKinematic) {
    rolling_ = 0;  // a frozen car starts again from a stand
    pinnedFor_ = 0;
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  const Controls c = controls();
  const Vec3 forward = heading();
  const float measured = glm::dot(body->velocity, forward);
  const float current = std::abs(measured) < std::abs(rolling_) - kImpactLoss ? measured : rolling_;
  const float v = nextSpeed(current, c, dt);
  rolling_ = v;
  body->velocity = forward * v + Vec3(0, body->velocity.y, 0);
  steerAngle_ = engine::MoveTowards(steerAngle_, c.steer * steerLimit(v), steerSpeed * dt);
  body->angularVelocity.y = yawRate(c.throttle, measured, dt);
}

float VehicleController::yawRate(float throttle, float measured, float dt) {
  // Driving on (not braking): the pedal and the wheels turn the same way.
  const bool driving = std::abs(throttle) > 0.1f && throttle * rolling_ >= 0;
  const bool held = driving && std::abs(measured) < kPinnedSpeed;
  pinnedFor_ = held ? pinnedFor_ + dt : 0.f;
  const float v = pinnedFor_ >= kPinnedAfter ? std::copysign(kScrapeSpeed, throttle) : rolling_;
  return wheelBase > 0 ? v * std::tan(steerAngle_ * engine::kDeg2Rad) / wheelBase : 0.f;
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
