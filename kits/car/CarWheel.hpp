#pragma once
// A wheel of the player's car: an object below the car, placed at the wheel's
// hub, that turns with the steering (when `steers`) and rolls with the car's
// speed, `radius` metres from hub to tread. The visible tyre copies this
// object's rotation, so a tyre model of any shape turns the same way.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace kits {

class VehicleController;

class CarWheel final : public engine::Behaviour {
  HOMEDAY_COMPONENT(CarWheel)
 public:
  engine::Ref<VehicleController> car;
  float radius = 0.35f;
  bool steers = false;

  // Degrees rolled so far, wrapped to one turn.
  float rollAngle() const { return roll_; }

  void Update() override;
  void reflect(engine::Visitor& v) override;

 private:
  float roll_ = 0;
};

}  // namespace kits
