/*
 * Drives a car along the waypoints of its route, one step per fixed update. Start chooses the
 * first waypoint or disables the component; each step then moves on to the next waypoint if the
 * current one is reached, senses obstacles, adjusts the speed, and turns before place() applies
 * the new pose. `target_` carries the progress between steps, and a negative value means there is
 * nowhere to drive.
 */
#include "kits/traffic/TrafficCar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "kits/common/SolidHit.hpp"

namespace kits {

using engine::Vec3;

void TrafficCar::reflect(engine::Visitor& v) {
  v.field("route", route);
  v.field("startWaypoint", startWaypoint);
  v.field("speed", speed);
  v.field("acceleration", acceleration);
  v.field("brakeDeceleration", brakeDeceleration);
  v.field("turnSpeed", turnSpeed);
  v.field("reachDistance", reachDistance);
  v.field("detectionDistance", detectionDistance);
  v.field("sensorHeight", sensorHeight);
  v.field("sensorHalfWidth", sensorHalfWidth);
}

void TrafficCar::Start() {
  const TrafficRoute* road = route.get();
  const int waypoints = road ? road->count() : 0;
  // Without a route the count is 0, so every index fails this test.
  if (startWaypoint >= 0 && startWaypoint < waypoints) {
    target_ = startWaypoint;
    return;
  }
  engine::Log::Error(describe() + ": startWaypoint " + std::to_string(startWaypoint) +
                     (road ? " is outside " + road->describe() + " with " +
                                 std::to_string(waypoints) + " waypoints"
                           : " has no route") +
                     "; the car stays parked");
  setEnabled(false);
}

void TrafficCar::FixedUpdate() {
  if (target_ < 0) return;
  const float dt = engine::Time::fixedDeltaTime();
  advanceWaypoint();
  // Checked again because advancing may have ended the route; the point lookup below needs a valid
  // index.
  if (target_ < 0) {
    speed_ = 0;
    return;
  }
  blocked_ = obstacleAhead();
  speed_ = blocked_ ? engine::MoveTowards(speed_, 0.f, brakeDeceleration * dt)
                    : engine::MoveTowards(speed_, speed, acceleration * dt);
  const Vec3 position = transform().position();
  const Vec3 to = route->point(target_) - position;
  const float yaw = transform().eulerAngles().y;
  // With x first and z second, yaw 0 faces +z and 90 faces +x.
  const float wanted = std::atan2(to.x, to.z) * engine::kRad2Deg;
  const float limit = turnSpeed * dt;
  // DeltaAngle takes the short way round: from yaw 350 to a wanted 10 it gives +20, so a limit of
  // 3 turns the car to 353.
  const float turned = yaw + std::clamp(engine::DeltaAngle(yaw, wanted), -limit, limit);
  const engine::Quat rotation = engine::Euler(0, turned, 0);
  // The step follows the new heading rather than the line to the waypoint, so the car curves
  // towards it, and as the rotation is yaw only, its height stays the same.
  place(position + rotation * engine::vec3::forward * speed_ * dt, rotation);
}

void TrafficCar::advanceWaypoint() {
  const Vec3 position = transform().position();
  Vec3 to = route->point(target_) - position;
  // Height is ignored, so a waypoint above or below the car's pivot can still be reached.
  to.y = 0;
  if (engine::Magnitude(to) <= reachDistance) target_ = route->next(target_);
}

// Rays down the middle and along both sides: a car standing half in the lane
// (the player's, joining the road or waiting at its edge) is in the way too,
// though the middle ray passes beside it.
bool TrafficCar::obstacleAhead() const {
  const engine::Transform& self = transform();
  const Vec3 centre = self.position() + engine::vec3::up * sensorHeight;
  for (const float side : {0.f, -sensorHalfWidth, sensorHalfWidth})
    if (SolidHit(self, centre + self.right() * side, self.forward(), detectionDistance))
      return true;
  return false;
}

void TrafficCar::place(Vec3 position, const engine::Quat& rotation) {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (body && body->isKinematic) {
    body->MovePosition(position);
    body->MoveRotation(rotation);
    return;
  }
  transform().SetPositionAndRotation(position, rotation);
}

}  // namespace kits
