#pragma once
// The follow camera of a walking figure. After the figures have moved it
// looks at `target` from `distance` behind, pitched down by the class-wide
// verticalOffset (degrees), at its own current heading: whatever turns the
// camera about the up axis (the game's look control) picks the heading, and
// the camera keeps the figure in view from there. It can also swing round
// behind a walking figure (and then it starts behind it, when switched on and
// when the figure is put somewhere else), and it never looks through a wall: a
// solid collider between the figure and the camera pulls the camera in front of it.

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
  // Degrees per second the heading swings round behind a figure that walks
  // (0: only the look control turns it).
  float headingFollow = 0;
  // Walls between the figure and the camera pull it in, never closer than this.
  float minDistance = 0.8f;
  static constexpr float kCameraRadius =
      0.3f;  // how far the picture's edges reach round the line of sight

  // A figure that moves further than this in one frame was put there.
  static constexpr float kPlacedDistance = 3;

  void OnEnable() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;

 private:
  float followedHeading(const engine::Transform& followed, float heading);
  float clearDistance(engine::Vec3 pivot, engine::Vec3 back) const;

  engine::Vec3 lastTargetPosition_{};
  bool hasLast_ = false;
  bool behindNext_ = false;
};

}  // namespace kits
