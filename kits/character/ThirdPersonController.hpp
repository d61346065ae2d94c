#pragma once
// Walks a playable figure. The figure's CapsuleCollider gives its size; the
// figure is moved through its transform, so it reaches the trigger volumes of
// the level. Each frame it
//   - reads the move input: "Horizontal"/"Vertical" from the touch kit (the
//     joystick, or the keys on the desktop), or the direction a StepToward
//     call left for this frame; both are taken relative to `cam` on the
//     ground plane (world axes when no camera is set): to the camera's frame
//     as it was when the stick was touched or the key pressed, kept while
//     held, taken anew at each new key press and while the look control
//     turns the view;
//   - turns towards the move direction at turnSpeed degrees per second;
//   - walks at up to moveSpeed, stopping at solid colliders ahead (ray casts
//     at the capsule's centre and at stepOffset above its feet, down its
//     middle and along both its sides) and sliding along them: round the
//     corner of a door frame that her shoulder brushes, into the doorway;
//     she never climbs onto anything higher than stepOffset (a bed, a
//     counter);
//   - falls under the physics gravity and stands on the solid collider
//     below, found by a ray cast down from the capsule's centre;
//   - writes the animator parameters "Forward" (0..1, the share of moveSpeed
//     actually walked), "Turn" (-1..1) and "OnGround".
// A disabled controller does not move the figure and leaves it standing.

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
class Animator;
class CapsuleCollider;
}  // namespace engine

namespace kits {

class ThirdPersonController final : public engine::Behaviour {
  HOMEDAY_COMPONENT(ThirdPersonController)
 public:
  float moveSpeed = 2.5f;  // metres per second at full input
  float turnSpeed = 540;   // degrees per second
  float stepOffset = 0.3f;
  float groundCheckDistance = 0.2f;  // how far below the feet ground still holds the figure
  float stoppingDistance = 0.1f;     // StepToward counts a target this close as reached
  engine::Ref<engine::Transform> cam;
  // The on-screen walking controls, when the scene has them: while they are
  // hidden (a cut-scene has the screen) the stick and the keys do not move
  // the figure.
  engine::Ref<engine::Behaviour> controls;

  // Sets this frame's move input towards `target` (on the ground plane),
  // slowing so as not to overshoot it. True, with no move, once the figure
  // stands within stoppingDistance of it. The scenario runner calls it once
  // per frame until it returns true.
  bool StepToward(engine::Vec3 target);
  bool isGrounded() const { return grounded_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void reflect(engine::Visitor& v) override;

 private:
  struct Capsule {
    engine::Vec3 center;
    float radius, halfHeight;
  };
  // A step's way along the floor and the capsule standing where it starts:
  // what the wall casts of a step are taken from.
  struct StepCast {
    float length;
    engine::Vec3 direction, right;
    Capsule capsule;
    float reach;
  };
  // This frame's move on the ground plane, length 0..1; takes a StepToward direction.
  engine::Vec3 moveDirection();
  // Input (x right, y forward) to a world direction on the ground plane,
  // relative to the camera's planar `forward`.
  static engine::Vec3 toWorld(engine::Vec2 input, engine::Vec3 forward);
  engine::Vec3 cameraForward() const;
  bool freshKeyPress();
  static bool lookTurned();
  Capsule capsule() const;
  // Nothing for a step too short to have a way.
  std::optional<StepCast> stepCast(engine::Vec3 step, engine::Vec3 from) const;
  void turn(engine::Vec3 direction, float dt);
  engine::Vec3 walk(engine::Vec3 step) const;
  // The free part of `step`, taken `from` the figure's place, before a solid
  // collider (no sliding), and the flat normal of what stops it there (a
  // wall's, or from a corner towards the figure).
  engine::Vec3 clear(engine::Vec3 step, engine::Vec3 from, engine::Vec3* wallNormal) const;
  // Blocked head on by a wall that ends just beside her: a step along it
  // towards its end, else nothing.
  engine::Vec3 intoOpening(engine::Vec3 step, engine::Vec3 from) const;
  // True when the ground under the figure now is higher than she can step.
  bool aboveStep(float feetBefore) const;
  float fall(float dt);
  std::optional<float> groundHeight(const Capsule& c, float reach) const;
  void animate(float forward, float turn) const;

  engine::Ref<engine::CapsuleCollider> capsule_;
  engine::Ref<engine::Animator> animator_;
  std::optional<engine::Vec3> override_;
  // The camera's forward when the current stick or key input began: a held
  // direction keeps it while the follow camera swings round behind the figure.
  std::optional<engine::Vec3> heldForward_;
  engine::Vec2 lastKeys_{0, 0};  // the signs of the key axes last frame
  float verticalSpeed_ = 0;
  float lastTurn_ = 0;
  bool grounded_ = false;
};

}  // namespace kits
