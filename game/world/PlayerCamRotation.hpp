#pragma once
// Turns the mother's camera from the look pad: the horizontal look axis
// turns it about the world up axis, the vertical one tilts the follow
// camera's class-wide vertical offset, kept between -MinY and MaxY.

#include "engine/core/Component.hpp"

class PlayerCamRotation : public engine::Behaviour {
  HOMEDAY_COMPONENT(PlayerCamRotation)
 public:
  float rotationSpeed = 0.02f;  // radians per unit of the look axis
  float MinY = -10;             // the offset's lower bound is -MinY
  float MaxY = 40;

  void reflect(engine::Visitor& v) override;
  void Update() override;

 private:
  void tilt() const;
};
