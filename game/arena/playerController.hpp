#pragma once
// A player unit: pressed, dragged back like a slingshot and released, it
// gets an impulse away from the pointer. An arrow and a ring show aim and
// power while the drag is long enough.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ray.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {
class Rigidbody;
}

namespace KaploshotArena {

class playerController : public engine::Behaviour {
  HOMEDAY_COMPONENT(playerController)
 public:
  static bool canShoot;        // one shot per attempt; the match manager opens it
  static bool showPlayerGlow;  // the selection ring may show (no arrow visible)

  engine::Ref<engine::GameObject> selectionCircle;
  engine::Ref<engine::GameObject> helperBegin, helperEnd, arrowPlane, shootCircle, gameController;
  float currentDistance = 0;
  float safeDistance = 0;
  float pwr = 0.1f;
  engine::Vec3 shootDirectionVector{0, 0, 0};
  engine::RaycastHit hitInfo;
  engine::Ray ray;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  engine::Sequence scaleAnimator(int dir);

  // The impulse a release gives: away from the pointer, `pwr` times 1.1,
  // with the strongest shots cut by a tenth and the weakest by a quarter.
  static engine::Vec3 ReleaseImpulse(engine::Vec3 shootDirection, float pwr);
  // The power of a drag of `distance`: capped at the longest drag that counts.
  static float DragPower(float distance);
  // The impulse of a release with the pointer at `toPointer` from the unit's centre.
  static engine::Vec3 ImpulseFor(engine::Vec3 toPointer);

  // The pointer's drag on this unit, one frame of it, and its release.
  void OnMouseDrag();
  void OnMouseUp();
  void manageArrowTransform();
  void castRay();

 private:
  void showSelection();
  void cancelDrag();
  bool pointerOnUnit() const;

  engine::Ref<engine::Rigidbody> body_;
  bool pressed_ = false;  // the pointer went down on this unit and is still held
};

}  // namespace KaploshotArena
