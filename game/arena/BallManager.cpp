/*
 * Takes the ball through one attempt: it grows in, is held on the pitch plane, is braked by rising
 * drag and starts the goal sequence when it enters the goal trigger. Contact with a unit clears
 * isUntouched, and the braking in each physics step acts only after that. A shrinking ball sets
 * leaving_ before its first wait, which shuts off goal reports from then on.
 */
#include "game/arena/BallManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/arena/ArenaHelpers.hpp"
#include "game/arena/GlobalGameManager.hpp"

namespace KaploshotArena {

namespace {

const engine::Vec3 kShrunk{0.1f, 0.1f, 0.1f};

void SwitchOffTrail(engine::GameObject* object) {
  if (!object) return;
  if (auto* t = object->GetComponent<engine::TrailRenderer>()) t->setEnabled(false);
}

}  // namespace

void BallManager::reflect(engine::Visitor& v) {
  v.field("rotationSpeed", rotationSpeed);
  v.field("trail", trail);
  v.field("shadow", shadow);
  v.field("isUntouched", isUntouched);
  v.field("gameController", gameController);
  v.field("ballHitPost", ballHitPost);
  v.field("shootCollisionPoint", shootCollisionPoint);
  v.field("ballSpeed", ballSpeed);
  v.field("frFlag", frFlag);
}

void BallManager::Awake() {
  shootCollisionPoint = {0, 0, 0};
  gameController = engine::GameObject::FindWithTag("GameController");
  body_ = GetComponent<engine::Rigidbody>();
}

void BallManager::Start() {
  StartSequence("scaleAnimator", scaleAnimator(1));
  isUntouched = true;
  if (body_) {
    body_->drag = 0.7f;
    body_->mass = 0.5f;
  }
}

void BallManager::manageBallFriction() {
  if (!body_) return;
  ballSpeed = engine::Magnitude(body_->velocity);
  // Nothing here lowers the drag again, so a ball that a later hit speeds up past kBrakeSpeed
  // keeps the higher drag.
  if (ballSpeed < kBrakeSpeed && !isUntouched) body_->drag = kBrakeDrag;
  // This test comes second so that the goal values replace kBrakeDrag; together with the larger
  // mass they bring the ball to rest quickly.
  if (GlobalGameManager::goalHappened && !isUntouched) {
    body_->drag = 10;
    body_->mass = 10;
  }
}

void BallManager::LateUpdate() {
  engine::Vec3 p = transform().position();
  p.z = -0.5f;
  transform().setPosition(p);
  if (!shadow) return;
  // Angle and position are written as world values each frame, so the shadow stays flat at z =
  // -0.1 however the ball spins.
  shadow->transform().setEulerAngles({0, 180, 0});
  shadow->transform().setPosition({p.x, p.y, p.z + 0.4f});
}

void BallManager::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag("gatePost")) {
    playSfx(ballHitPost);
  } else if (other.CompareTag("Player") || other.CompareTag("Opponent")) {
    isUntouched = false;
    shootCollisionPoint = collision.contacts[0].point;
    engine::Log::Info("shootCollisionPoint: " + VectorText(shootCollisionPoint));
    StartSequence("fakeRotation", fakeRotation());
  }
}

void BallManager::OnTriggerEnter(engine::Collider& other) {
  // A ball on its way out belongs to an attempt already judged a miss; it
  // must not score for the attempt that replaces it.
  if (!other.CompareTag("opponentGoalTrigger") || leaving_) return;
  auto* gm = gameController ? gameController->GetComponent<GlobalGameManager>() : nullptr;
  if (gm) StartSequence("managePostGoal", gm->managePostGoal("Player"));
}

engine::Sequence BallManager::fakeRotation() {
  // A call made while a spin is still running ends here, so two spins never add up.
  if (frFlag) co_return;
  frFlag = true;
  float t = 0;
  while (t < 1) {
    // The factor 0.2 makes the spin last about five seconds. The step shrinks in a straight line:
    // with rotationSpeed 12 it is 6 degrees per frame at t = 0.5.
    t += engine::Time::deltaTime() * 0.2f;
    transform().Rotate({0, rotationSpeed * (1 - t), 0});
    co_await engine::NextFrame();
  }
  frFlag = false;
}

engine::Sequence BallManager::scaleAnimator(int dir) {
  engine::Ref<engine::GameObject> self = &gameObject();
  // After the wait the code works through these two locals, so it can test whether the ball still
  // exists before it touches anything.
  engine::Ref<engine::GameObject> shadowObject = shadow;
  if (dir < 0) {
    leaving_ = true;
    Retire(*self);
    SwitchOffTrail(trail.get());
    SwitchOffTrail(self.get());
  }
  co_await ScaleInOrOut(&transform(), dir, kShrunk);
  if (dir >= 0 || !self) co_return;
  // The tag goes first because the object outlives the shrink: the destruction is delayed, and a
  // search by tag must not find the old ball meanwhile. Collider and renderers are switched off so
  // that it disappears at once.
  self->tag = "Untagged";
  engine::Destroy(self.get(), 3);
  if (auto* c = self->GetComponent<engine::SphereCollider>()) c->setEnabled(false);
  if (auto* r = self->GetComponent<engine::MeshRenderer>()) r->setEnabled(false);
  ShowRenderers(shadowObject, false);
}

void BallManager::playSfx(const engine::AudioClipRef& _clip) {
  PlayIfIdle(GetComponent<engine::AudioSource>(), _clip);
}

}  // namespace KaploshotArena
