#pragma once
// The camera behind the player's car. After the frame's movement it stands
// `distance` metres behind and `height` above the car, along a heading that
// trails the car's own, and looks at the car `lookHeight` above its origin.
// It keeps up with the car at any speed (it is placed from the car each
// frame, never left behind to catch up), and in a turn the heading eases
// round at `turnSharpness` (1/s), never more than maxTrail degrees behind
// the car's, so the camera is always behind the car and never swings round
// in front of it. A wall or building between the car and the camera pulls
// it in. Whenever the camera is shown it starts in place, so switching to the
// car never sweeps across the town.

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
  float turnSharpness = 5;
  float maxTrail = 30;  // degrees

  // The heading the camera looks along now, degrees.
  float heading() const { return heading_; }

  void OnEnable() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;

 private:
  static float carHeading(const engine::Transform& car);
  void place(const engine::Transform& car);

  float heading_ = 0;
};

}  // namespace kits
