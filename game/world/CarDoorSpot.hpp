#pragma once
// The spot where a figure gets back into a parked car: it stands beside the
// car's door, at `offset` in the car's own axes (by default beside the front
// door on the car's right, the side the family gets in at home), turned as the
// car is, wherever and however the car was parked.
// Put on a boarding trigger with its marker, it is placed again every frame
// while shown, so the trigger and what marks it are where the door is.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class CarDoorSpot final : public engine::Behaviour {
  HOMEDAY_COMPONENT(CarDoorSpot)
 public:
  engine::Ref<engine::Transform> car;
  engine::Vec3 offset{1.7f, 0, 0.2f};

  void reflect(engine::Visitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void placeBesideDoor();
};
