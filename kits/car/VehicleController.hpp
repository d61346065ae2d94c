#pragma once
// Drives the player's car, a Rigidbody on the same object. Every physics
// step, while the body is dynamic (the game freezes a parked car by making
// it kinematic), it
//   - reads the controls: "Vertical" is the throttle forward and, while the
//     car rolls forward, the brake (then reverse once it stands), taken as
//     the pedal or key is held, without the keys' easing; "Horizontal"
//     steers; the button "Handbrake" or the space key pulls the handbrake. They
//     come from the touch kit (pedals and arrows on the car's controls, or the
//     keys on the desktop), or from a StepToward call for this frame;
//   - sets the forward speed from them (acceleration, brakes, rolling
//     resistance), never above maxSpeed forward or maxReverseSpeed back;
//   - keeps the wheels from sliding sideways and turns the body like a car
//     with wheelBase between its axles and the front wheels at the steering
//     angle, so it turns only while it rolls. Gravity and collisions stay the
//     physics world's.
// The front wheels turn towards the wanted angle at steerSpeed degrees per
// second, and the widest angle narrows with speed, from maxSteerAngle at a
// stand to steerAngleAtMaxSpeed at maxSpeed: a touch of the arrows at speed
// is a lane change, not a spin.
// The wheels roll: the ground's friction on the body does not slow the car
// along its heading, but running into something does. A car held against a
// wall (the pedal down, the wheels turning, the body not moving) still
// answers the steering at a crawl, as its nose scrapes round, so the player
// can turn away from the wall without first finding reverse.
// With canControl cleared nobody drives: the car brakes to a stand and stays
// there. A disabled controller leaves the body to the physics world alone.

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Rigidbody;
}

namespace kits {

class VehicleController final : public engine::Behaviour {
  HOMEDAY_COMPONENT(VehicleController)
 public:
  bool canControl = true;
  // A town car that a first-time player parks on the first try: a quick
  // pull-away to a modest top speed, and the car comes to a stand within
  // about its own length when the gas is let go (the engine brakes hard).
  float maxSpeed = 9;  // metres per second
  float maxReverseSpeed = 4;
  float acceleration = 4.5f;  // metres per second², full throttle: two seconds to top speed
  float brakeDeceleration = 14;
  float handbrakeDeceleration = 16;
  float rollingDeceleration = 10;  // no pedal pressed: about 4 m from top speed
  float maxSteerAngle = 35;        // degrees
  float steerAngleAtMaxSpeed = 20;
  float steerSpeed = 200;     // degrees per second the front wheels turn
  float wheelBase = 2.6f;     // metres
  float arriveDistance = 2;   // StepToward counts a target this close as reached
  float cruiseSpeed = 8;      // PassThrough's speed on a straight road
  float sensorHeight = 0.5f;  // StepToward and PassThrough brake for what is ahead

  struct Controls {
    float throttle = 0;  // -1..1
    float steer = 0;     // -1 (left) .. 1 (right)
    bool handbrake = false;
  };

  // Sets this frame's controls to drive towards `target`: steer at it, slow
  // down before it and for sharp turns, and hold the handbrake once within
  // arriveDistance, where it returns true. The scenario runner calls it once
  // per frame until it returns true.
  bool StepToward(engine::Vec3 target);
  // Sets this frame's controls to drive through `point` without stopping:
  // steer at it at up to cruiseSpeed, slower for the turn onto `next` (the
  // point after it) and for sharp turns. Returns true within `radius`.
  bool PassThrough(engine::Vec3 point, engine::Vec3 next, float radius);
  // Stands the car still at once (velocity and turning cleared).
  void Stop();
  // Signed speed along the car's heading, metres per second.
  float speed() const;
  // What the car is driven with this step.
  Controls controls() const;
  // The front wheels' angle now, degrees, positive to the right.
  float steerAngle() const { return steerAngle_; }
  // The widest steering angle at `speed`.
  float steerLimit(float speed) const;

  void FixedUpdate() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;

 private:
  static float pedals();
  float nextSpeed(float current, const Controls& c, float dt) const;
  engine::Vec3 heading() const;
  // Signed angle from the heading to `to` (flat), degrees, positive right.
  float bearing(engine::Vec3 to) const;
  // Controls for a point `angle` degrees off the heading, `distance` away,
  // at up to `wanted` m/s, braking for anything solid close ahead.
  Controls steerAt(float angle, float distance, float wanted) const;
  bool blockedAhead() const;

  // How fast the body turns about the up axis (radians per second) for the
  // wheels as they roll now; `measured` is what the body actually moves at,
  // which a wall may hold at nothing while the pedal is down.
  float yawRate(float throttle, float measured, float dt);

  std::optional<Controls> override_;
  float steerAngle_ = 0;
  float rolling_ = 0;    // the speed the wheels roll at, m/s
  float pinnedFor_ = 0;  // seconds the wheels have turned against something that holds the car
};

}  // namespace kits
