#pragma once
// The follow camera of a walking figure. After the figures have moved it
// looks at `target` from `distance` behind, pitched down by the class-wide
// verticalOffset (degrees), at its own current heading: whatever turns the
// camera about the up axis (the game's look control) picks the heading, and
// the camera keeps the figure in view from there.
//
// With headingFollow set it also trails a walking figure like a camera on a
// string: it turns only as far as the figure's own steps pull it round, so it
// comes behind a figure that walks on, and stands still the moment she stops
// (a key let go never leaves it swinging). It starts behind the figure when
// switched on and when the figure is put somewhere else.
//
// It never stands in a wall or a door leaf, and keeps the whole figure in
// view: when something solid behind her leaves less than minDistance of
// boom, the camera rises and looks down over it (the rooms have no
// ceilings) rather than closing in on her head; in a doorway, where the
// jambs beside her leave no such boom, it takes the longest it finds; and
// when that would put it on her head (she has walked up to a wall that
// stands between her and the camera) it cuts round to the nearest heading
// that frames her well.
//
// While held (the game's pause) it stands exactly as it is: no easing, no
// trailing, no cut; let go, it carries on from where it stood.

#include <utility>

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
  // The most degrees per second the heading trails round behind a walking
  // figure (0: only the look control turns it).
  float headingFollow = 0;
  // The shortest boom the camera accepts at its pitch before it rises instead.
  float minDistance = 2.5f;
  bool held = false;

  // A figure that moves further than this in one frame was put there.
  static constexpr float kPlacedDistance = 3;
  // The steepest the camera looks down when it rises over a wall, degrees.
  static constexpr float kMaxPitch = 75;

  void OnEnable() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;

  // Degrees the camera has risen above verticalOffset to keep the figure in view.
  float rise() const { return rise_; }

 private:
  float trailedHeading(const engine::Transform& followed, float heading);
  // A rise (degrees) and the boom it leaves; good when the boom is at least
  // minDistance and the whole figure is in sight from its end.
  struct Framing {
    float rise = 0;
    float boom = 0;
    bool good = false;
  };
  Framing frame(const engine::Transform& followed, engine::Vec3 pivot, float heading) const;
  // The nearest heading that frames her well, and its framing; `here` when none does.
  std::pair<float, Framing> turnedAway(const engine::Transform& followed, engine::Vec3 pivot,
                                       float heading, Framing here) const;
  float pitch(float rise) const;

  engine::Vec3 lastTargetPosition_{};
  bool hasLast_ = false;
  bool behindNext_ = false;
  bool placed_ = false;
  float rise_ = 0;
};

}  // namespace kits
