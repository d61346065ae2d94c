#pragma once
// The follow camera of a walking figure. After the figures have moved it
// looks at `target` from `distance` behind, pitched down by the class-wide
// verticalOffset (degrees), at its own current heading: whatever turns the
// camera about the up axis (the game's look control) picks the heading, and
// the camera keeps the figure in view from there.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace kits {

class ThirdPersonCamera final : public engine::Behaviour {
  HOMEDAY_COMPONENT(ThirdPersonCamera)
 public:
  // Shared by every follow camera, like the look control that writes it.
  static float verticalOffset;

  engine::Ref<engine::Transform> target;
  float distance = 4;
  float pivotHeight = 1.5f;  // the point looked at, above the target's origin

  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;
};

}  // namespace kits
