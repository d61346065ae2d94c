/*
 * Eases a heading towards the car's after each frame's movement, then builds the whole camera pose
 * from that heading and the car's current position. Only heading_ carries over between frames;
 * OnEnable sets it outright, LateUpdate eases it, and both finish in place. Without a target both
 * leave the camera as it stands.
 */
#include "kits/car/CarChaseCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "kits/common/CameraClearance.hpp"

namespace kits {

using engine::Vec3;

void CarChaseCamera::reflect(engine::Visitor& v) {
  v.field("target", target);
  v.field("distance", distance);
  v.field("height", height);
  v.field("lookHeight", lookHeight);
  v.field("turnSharpness", turnSharpness);
  v.field("maxTrail", maxTrail);
}

float CarChaseCamera::carHeading(const engine::Transform& car) {
  const Vec3 f = car.forward();
  // Zero along +z and 90 along +x, the yaw that place turns back into a direction.
  return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

void CarChaseCamera::OnEnable() {
  const engine::Transform* car = target.get();
  if (!car) return;
  heading_ = carHeading(*car);
  place(*car);
}

void CarChaseCamera::LateUpdate() {
  const engine::Transform* car = target.get();
  if (!car) return;
  // Frame-rate independent easing: the same share of the turn closes per second.
  const float ease = 1 - std::exp(-turnSharpness * engine::Time::deltaTime());
  const float behind = engine::DeltaAngle(heading_, carHeading(*car));
  // With turnSharpness 5 and a 0.02 s frame, ease is about 0.095: 20 degrees behind becomes 18.1,
  // while 60 becomes 54.3 and is cut to 30.
  const float trail = std::clamp(behind * (1 - ease), -maxTrail, maxTrail);
  heading_ = carHeading(*car) - trail;
  place(*car);
}

void CarChaseCamera::place(const engine::Transform& car) {
  const Vec3 look = car.position() + engine::vec3::up * lookHeight;
  const Vec3 flat = engine::Euler(0, heading_, 0) * engine::vec3::forward;
  const Vec3 wanted = car.position() - flat * distance + engine::vec3::up * height;
  const Vec3 offset = wanted - look;
  const float length = engine::Magnitude(offset);
  const Vec3 back = offset / length;
  // Shortening the boom along back leaves the viewing angle unchanged.
  const Vec3 at = look + back * CameraClearance(car, look, back, length);
  transform().SetPositionAndRotation(at, engine::LookRotation(look - at, engine::vec3::up));
}

}  // namespace kits
