/*
 * Turns a pointer drag on a unit into an impulse. Update runs the gesture: a press that hits this
 * unit sets pressed_, held frames go to OnMouseDrag, which measures from helperBegin to the unit
 * and stores distance, power and direction, and the release goes to OnMouseUp, which shoots with
 * those stored values. canShoot and showPlayerGlow are static, so units share them: a shot by one
 * closes shooting for all, and an arrow on one hides the ring on all. Awake has to find the tagged
 * helper objects before a drag can use them.
 */
#include "game/arena/playerController.hpp"

#include <cmath>

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/ArenaHelpers.hpp"
#include "game/arena/GlobalGameManager.hpp"

namespace KaploshotArena {

bool playerController::canShoot = false;
bool playerController::showPlayerGlow = true;

namespace {

// The arrow and ring grow with the logarithm of the drag: 1 at 1.2, about 8.17 at 3.
float ArrowScale(float safeDistance) {
  // Dividing by log(1.6) makes this a base-1.6 logarithm, so the growth flattens as the drag gets
  // longer: a drag of 2 gives log(1.4) / log(1.6) = 0.716, times 5.25, plus 1, about 4.76.
  return std::log(0.5f * safeDistance + 0.4f) / std::log(1.6f) * 1.5f * 3.5f + 1;
}

}  // namespace

void playerController::reflect(engine::Visitor& v) {
  v.classField("showPlayerGlow", showPlayerGlow);
  v.classField("canShoot", canShoot);
  v.field("selectionCircle", selectionCircle);
  v.field("helperBegin", helperBegin);
  v.field("helperEnd", helperEnd);
  v.field("arrowPlane", arrowPlane);
  v.field("shootCircle", shootCircle);
  v.field("gameController", gameController);
  v.field("currentDistance", currentDistance);
  v.field("safeDistance", safeDistance);
  v.field("pwr", pwr);
  v.field("shootDirectionVector", shootDirectionVector);
}

void playerController::Awake() {
  helperBegin = engine::GameObject::FindWithTag("mouseHelperBegin");
  helperEnd = engine::GameObject::FindWithTag("mouseHelperEnd");
  arrowPlane = engine::GameObject::FindWithTag("helperArrow");
  gameController = engine::GameObject::FindWithTag("GameController");
  shootCircle = engine::GameObject::FindWithTag("shootCircle");
  body_ = GetComponent<engine::Rigidbody>();
  currentDistance = 0;
  pwr = 0.1f;
  shootDirectionVector = {0, 0, 0};
  // Both flags are shared, so each unit that wakes resets them for all units; shooting stays
  // closed until other code sets canShoot.
  canShoot = false;
  showPlayerGlow = true;
  ShowRenderers(arrowPlane, false);
  ShowRenderers(shootCircle, false);
}

void playerController::Start() {
  StartSequence("scaleAnimator", scaleAnimator(1));
}

void playerController::Update() {
  showSelection();
  // Set every frame because goalHappened can change at any time; the higher drag after a goal
  // slows the units sooner.
  if (body_) body_->drag = GlobalGameManager::goalHappened ? 2.f : 0.7f;
  // A paused match takes no shot; a drag held when it paused is dropped.
  if (engine::Time::timeScale() == 0) return cancelDrag();
  // The pointer: a press on this unit starts a drag that lasts while the
  // button (or finger) is held, wherever the pointer goes.
  if (engine::Input::GetMouseButtonDown(0) && pointerOnUnit()) pressed_ = true;
  if (!pressed_) return;
  // pressed_ outlives the button by one frame, and that frame is the release, so each press ends
  // in at most one OnMouseUp.
  if (engine::Input::GetMouseButton(0)) {
    OnMouseDrag();
  } else {
    pressed_ = false;
    OnMouseUp();
  }
}

void playerController::showSelection() {
  if (CompareTag("Player") && !GlobalGameManager::goalHappened && canShoot && showPlayerGlow)
    ShowRenderers(selectionCircle, true);
  // This is not the exact opposite of the test above: a goal alone stops the ring from being
  // turned on but does not turn it off.
  if (!canShoot || !showPlayerGlow) ShowRenderers(selectionCircle, false);
}

// Ends the drag without going through OnMouseUp, so no shot is spent and no impulse is given.
void playerController::cancelDrag() {
  if (!pressed_) return;
  pressed_ = false;
  ShowRenderers(arrowPlane, false);
  ShowRenderers(shootCircle, false);
}

// A press on a panel or button stays with the UI, even over a unit.
bool playerController::pointerOnUnit() const {
  if (UiTakesPointAt(engine::Input::mousePosition())) return false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit))
    return false;
  // Every unit runs this test for itself, so the object hit is compared by address: a press starts
  // a drag only on the unit the ray reports.
  return hit.collider && &hit.collider->gameObject() == &gameObject();
}

void playerController::OnMouseDrag() {
  if (!canShoot || !CompareTag("Player")) return;
  const engine::Vec3 p = transform().position();
  const engine::Vec3 b = helperBegin->transform().position();
  currentDistance = engine::Distance(b, p);
  // The capped distance sizes the arrow and ring, and DragPower applies the same cap to the power;
  // the raw distance still sets the mirrored point and the length of the ray.
  safeDistance = std::min(currentDistance, GlobalGameManager::maxDistance);
  pwr = DragPower(currentDistance);
  manageArrowTransform();
  // A pointer right on the unit's centre has no direction; the mirrored
  // point then stays on the unit.
  shootDirectionVector = engine::Normalized(b - p);
  // Mirrors the pointer through the unit: with the unit at (0, 0) and the pointer at (2, 0), the
  // direction is (1, 0) and the end point is (-2, 0), the way the shot will go.
  engine::Vec3 end = p - currentDistance * shootDirectionVector;
  end.z = -0.5f;
  helperEnd->transform().setPosition(end);
  castRay();
}

void playerController::manageArrowTransform() {
  // Too short a drag shows no aim and lets the selection ring return. OnMouseUp has its own, lower
  // limit of 0.75 for refusing a shot.
  if (currentDistance < 0.9f) {
    ShowRenderers(arrowPlane, false);
    ShowRenderers(shootCircle, false);
    showPlayerGlow = true;
    return;
  }
  ShowRenderers(arrowPlane, true);
  ShowRenderers(shootCircle, true);
  showPlayerGlow = false;
  const engine::Vec3 p = transform().position();
  // The different z offsets keep the arrow and the ring from lying in the same plane as each other
  // or the unit's centre.
  arrowPlane->transform().setPosition(p + engine::Vec3(0, 0, 0.03f));
  shootCircle->transform().setPosition(p + engine::Vec3(0, 0, 0.05f));
  const engine::Vec3 v = helperBegin->transform().position() - p;
  const float a = engine::Angle(v, transform().forward());
  const float b = engine::Angle(v, transform().right());
  // The angle to the right axis gives the size of the turn, and the angle to the forward axis only
  // its sign: b = 30 turns the arrow by 30 when a is 120 and by -30 when a is 60.
  arrowPlane->transform().setEulerAngles({0, 0, a > 90 ? b : -b});
  const float s = ArrowScale(safeDistance);
  arrowPlane->transform().setLocalScale({s, s, 0.001f});
  shootCircle->transform().setLocalScale({s, s, 0.001f});
}

void playerController::castRay() {
  const engine::Vec3 p = transform().position();
  ray = {p, engine::Normalized(helperEnd->transform().position() - p)};
  // Cleared first so that a miss does not leave the previous frame's hit behind. The ray reaches
  // five times the raw drag, so a drag of 2 looks 10 units ahead.
  hitInfo = {};
  engine::Physics::Raycast(ray, hitInfo, 5 * currentDistance);
}

void playerController::OnMouseUp() {
  // A short drag counts as a change of mind: the aim disappears and canShoot stays open for
  // another try.
  if (currentDistance < 0.75f) {
    ShowRenderers(arrowPlane, false);
    ShowRenderers(shootCircle, false);
    return;
  }
  if (!canShoot) return;
  canShoot = false;
  GlobalGameManager::shootHappened = true;
  GlobalGameManager::shootTime = engine::Time::time();
  // Without a manager the game-over check is skipped, but the shot below still happens. The
  // sequence is started on this unit, not on the manager.
  if (auto* gm = gameController ? gameController->GetComponent<GlobalGameManager>() : nullptr)
    StartSequence("checkGameover", gm->checkGameover());
  ShowRenderers(arrowPlane, false);
  ShowRenderers(shootCircle, false);
  if (body_) body_->AddForce(ReleaseImpulse(shootDirectionVector, pwr), engine::ForceMode::Impulse);
}

engine::Vec3 playerController::ReleaseImpulse(engine::Vec3 shootDirection, float pwr) {
  // For a direction of length 1, pwr 36 gives 39.6 and stays as it is, 42 gives 46.2 and is cut to
  // 41.58, and 9.6 gives 10.56 and is cut to 7.92. One shot cannot get both cuts, since 45 * 0.9
  // is still far above 12.
  engine::Vec3 f = shootDirection * pwr * -1.1f;
  if (engine::Magnitude(f) >= 45) f *= 0.9f;
  if (engine::Magnitude(f) <= 12) f *= 0.75f;
  return f;
}

// Joins the power and direction steps of a drag and its release in one call that needs no unit; it
// checks neither canShoot nor the minimum drag.
engine::Vec3 playerController::ImpulseFor(engine::Vec3 toPointer) {
  return ReleaseImpulse(engine::Normalized(toPointer), DragPower(engine::Magnitude(toPointer)));
}

float playerController::DragPower(float distance) {
  return std::abs(std::min(distance, GlobalGameManager::maxDistance)) * 12;
}

engine::Sequence playerController::scaleAnimator(int dir) {
  return ScaleUnit(&gameObject(), dir);
}

}  // namespace KaploshotArena
