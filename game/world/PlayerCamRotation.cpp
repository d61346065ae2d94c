/*
 * Each update turns the camera about its own position, shifts the shared follow offset from the
 * look pad, and then removes roll.
 */
#include "game/world/PlayerCamRotation.hpp"

#include <glm/trigonometric.hpp>

#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "kits/character/ThirdPersonCamera.hpp"
#include "kits/touch/TouchInput.hpp"

void PlayerCamRotation::reflect(engine::Visitor& v) {
  v.field("rotationSpeed", rotationSpeed);
  v.field("MinY", MinY);
  v.field("MaxY", MaxY);
}

void PlayerCamRotation::Update() {
  const float turn = kits::TouchInput::GetAxis("Mouse X") * rotationSpeed;
  // The turn is in radians until here: an axis of 10 at speed 0.02 gives 0.2, about 11.5 degrees.
  transform().RotateAround(transform().position(), engine::vec3::up, glm::degrees(turn));
  tilt();
  const engine::Vec3 euler = transform().eulerAngles();
  transform().setEulerAngles({euler.x, euler.y, 0});
}

// The pad moves the offset only from inside the bounds; either way it ends
// inside them.
void PlayerCamRotation::tilt() const {
  float& offset = kits::ThirdPersonCamera::verticalOffset;
  // With the defaults the range is 10 to 40; from 40, an axis of 1 gives 30.
  if (offset <= MaxY && offset >= -MinY) offset += kits::TouchInput::GetAxis("Mouse Y") * -10;
  if (offset >= MaxY) offset = MaxY;
  if (offset <= -MinY) offset = -MinY;
}
