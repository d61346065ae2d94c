/*
 * Keeps its object at a fixed offset from a car, placing it on enable, where a missing car throws,
 * and again every LateUpdate.
 */
#include "game/world/CarDoorSpot.hpp"

#include <stdexcept>

#include "engine/core/Reflect.hpp"

void CarDoorSpot::reflect(engine::Visitor& v) {
  v.field("car", car);
  v.field("offset", offset);
}

void CarDoorSpot::OnEnable() {
  if (!car) throw std::runtime_error(describe() + ": no car to stand beside");
  placeBesideDoor();
}

void CarDoorSpot::LateUpdate() {
  if (car) placeBesideDoor();
}

// Only the car's heading counts: the spot stays level on the ground.
void CarDoorSpot::placeBesideDoor() {
  const engine::Transform& parked = *car;
  // At heading 180 the default offset (1.7, 0, 0.2) becomes (-1.7, 0, -0.2).
  const engine::Quat heading = engine::Euler(0, engine::EulerAngles(parked.rotation()).y, 0);
  transform().SetPositionAndRotation(parked.position() + heading * offset, heading);
}
