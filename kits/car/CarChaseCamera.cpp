/*
 * Follows a car from behind: two helpers compute the wanted position and rotation, snap applies
 * them outright on enable, and LateUpdate eases towards them. Both paths settle the position
 * first, because the rotation is aimed from the spot the camera is about to occupy.
 */
#include "kits/car/CarChaseCamera.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"

namespace kits {

using engine::Vec3;

void CarChaseCamera::reflect(engine::Visitor& v) {
  v.field("target", target);
  v.field("distance", distance);
  v.field("height", height);
  v.field("lookHeight", lookHeight);
  v.field("followSharpness", followSharpness);
  v.field("turnSharpness", turnSharpness);
}

Vec3 CarChaseCamera::wantedPosition(const engine::Transform& car) const {
  Vec3 back = car.forward();
  // Dropping the pitch keeps the camera's height offset the same on slopes. A car pointing
  // straight up or down has no flat heading left, so world forward stands in.
  back.y = 0;
  back = engine::Magnitude(back) > 1e-4f ? engine::Normalized(back) : engine::vec3::forward;
  return car.position() - back * distance + engine::vec3::up * height;
}

engine::Quat CarChaseCamera::wantedRotation(const engine::Transform& car, Vec3 from) const {
  const Vec3 look = car.position() + engine::vec3::up * lookHeight - from;
  return engine::Magnitude(look) > 1e-4f ? engine::LookRotation(look, engine::vec3::up)
                                         : transform().rotation();
}

void CarChaseCamera::snap() {
  const engine::Transform* car = target.get();
  if (!car) return;
  const Vec3 at = wantedPosition(*car);
  transform().SetPositionAndRotation(at, wantedRotation(*car, at));
}

void CarChaseCamera::OnEnable() {
  snap();
}

void CarChaseCamera::LateUpdate() {
  const engine::Transform* car = target.get();
  if (!car) return;
  const float dt = engine::Time::deltaTime();
  // Frame-rate independent easing: the same share of the gap closes per second.
  const float follow = 1 - std::exp(-followSharpness * dt);
  // With turnSharpness 3 and a 0.02 s frame, 1 - exp(-0.06) closes about 5.8% of the remaining
  // angle.
  const float turn = 1 - std::exp(-turnSharpness * dt);
  const Vec3 at = engine::Lerp(transform().position(), wantedPosition(*car), follow);
  const engine::Quat facing = engine::Slerp(transform().rotation(), wantedRotation(*car, at), turn);
  transform().SetPositionAndRotation(at, facing);
}

}  // namespace kits
