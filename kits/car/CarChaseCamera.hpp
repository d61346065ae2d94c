#pragma once
// The camera behind the player's car. After the frame's movement it eases
// towards a point `distance` metres behind and `height` above the car, along
// the car's flat heading, and looks at the car `lookHeight` above its
// origin. `followSharpness` is how quickly it closes the gap (1/s): the car
// pulls ahead when it speeds up and the camera swings wide in a turn, and
// catches up when the car settles. Whenever the camera is shown it starts
// in place, so switching to the car never sweeps across the town.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace kits {

class CarChaseCamera final : public engine::Behaviour {
  HOMEDAY_COMPONENT(CarChaseCamera)
 public:
  engine::Ref<engine::Transform> target;
  float distance = 7;
  float height = 3;
  float lookHeight = 1;
  float followSharpness = 4;
  float turnSharpness = 3;

  void OnEnable() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;

 private:
  // Where the camera wants to be and the rotation it wants there.
  engine::Vec3 wantedPosition(const engine::Transform& car) const;
  engine::Quat wantedRotation(const engine::Transform& car, engine::Vec3 from) const;
  void snap();
};

}  // namespace kits
