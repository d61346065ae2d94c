/*
 * Turns the car's signed speed into an accumulated roll each frame and writes it, with the
 * steering angle, as the wheel's local rotation.
 */
#include "kits/car/CarWheel.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "kits/car/VehicleController.hpp"

namespace kits {

void CarWheel::reflect(engine::Visitor& v) {
  v.field("car", car);
  v.field("radius", radius);
  v.field("steers", steers);
}

void CarWheel::Update() {
  const VehicleController* drive = car.get();
  if (!drive || radius <= 0) return;
  // Distance over radius gives radians: 7 m/s for 0.02 s at radius 0.35 is 0.4 rad, about 22.9
  // degrees.
  const float rolled = drive->speed() * engine::Time::deltaTime() / radius * engine::kRad2Deg;
  roll_ = std::fmod(roll_ + rolled, 360.f);
  const float yaw = steers ? drive->steerAngle() : 0.f;
  transform().setLocalRotation(engine::Euler(0, yaw, 0) * engine::Euler(roll_, 0, 0));
}

}  // namespace kits
