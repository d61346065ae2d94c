#pragma once
// A car of the traffic. Each physics step it drives towards its route's next
// waypoint at up to `speed`, turning at most turnSpeed degrees per second,
// and moves on to the following waypoint within reachDistance. Rays cast
// ahead at sensorHeight, down its middle and sensorHalfWidth to either side,
// find solid colliders (the player's car, a figure, another traffic car):
// within detectionDistance it brakes to a stand and waits until the way is
// clear. It drives on the level of its start height.
// A kinematic Rigidbody on the car, if any, is moved with MovePosition so
// the car pushes what it runs into; otherwise its transform is moved.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "kits/traffic/TrafficRoute.hpp"

namespace kits {

class TrafficCar final : public engine::Behaviour {
  HOMEDAY_COMPONENT(TrafficCar)
 public:
  engine::Ref<TrafficRoute> route;
  int startWaypoint = 0;
  float speed = 8;  // metres per second
  float acceleration = 4;
  float brakeDeceleration = 12;
  float turnSpeed = 120;  // degrees per second
  float reachDistance = 1.5f;
  float detectionDistance = 6;
  float sensorHeight = 0.5f;
  float sensorHalfWidth = 0.9f;  // metres from its middle to a side ray: half a car

  // The waypoint it drives to; -1 once a route that does not loop has ended.
  int targetWaypoint() const { return target_; }
  float currentSpeed() const { return speed_; }
  bool isBlocked() const { return blocked_; }

  void Start() override;
  void FixedUpdate() override;
  void reflect(engine::Visitor& v) override;

 private:
  bool obstacleAhead() const;
  void advanceWaypoint();
  void place(engine::Vec3 position, const engine::Quat& rotation);

  int target_ = -1;
  float speed_ = 0;
  bool blocked_ = false;
};

}  // namespace kits
