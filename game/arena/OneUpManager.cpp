/*
 * Turns a player unit's touch into one Eat1Up call, then flies the pickup to a fixed point and
 * destroys it. The "1Up" tag is the latch for this: once it is changed, later contacts fail the
 * first check. scaleAnimator is the other way out, shrinking and destroying the pickup without
 * giving health.
 */
#include "game/arena/OneUpManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/arena/ArenaHelpers.hpp"
#include "game/arena/GlobalGameManager.hpp"

namespace KaploshotArena {

namespace {

const engine::Vec3 kShrunk{0.1f, 0.1f, 0.1f};
const engine::Vec3 kHealthBarPoint{-11, 10, 0};

}  // namespace

void OneUpManager::reflect(engine::Visitor& v) {
  v.field("circleEffect", circleEffect);
}

void OneUpManager::OnCollisionEnter(const engine::Collision& collision) {
  // Untagged once taken: the rest of the same contact burst gives nothing.
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player") || !CompareTag("1Up"))
    return;
  if (GlobalGameManager::instance) GlobalGameManager::instance->Eat1Up();
  gameObject().tag = "Untagged";
  StartSequence("MoveToHealthUI", MoveToHealthUI());
  switchOffCollider();
}

void OneUpManager::switchOffCollider() {
  if (auto* c = GetComponent<engine::SphereCollider>()) c->setEnabled(false);
}

engine::Sequence OneUpManager::MoveToHealthUI() {
  // With no health bar in the scene there is no flight, and the object is not destroyed here.
  if (!engine::GameObject::FindWithTag("healthBarUI")) co_return;
  const engine::Vec3 start = transform().position();
  engine::Log::Info("startPos: " + VectorText(start));
  engine::Log::Info("targetPos: " + VectorText(kHealthBarPoint));
  float t = 0;
  while (t < 1) {
    // The flight lasts about one second of game time. The last step may pass 1, as in 0.99 + 0.02.
    t += engine::Time::deltaTime();
    transform().setPosition(
        {Smooth(start.x, kHealthBarPoint.x, t), Smooth(start.y, kHealthBarPoint.y, t), -0.5f});
    co_await engine::NextFrame();
  }
  engine::Destroy(&gameObject());
}

engine::Sequence OneUpManager::scaleAnimator(int dir) {
  // Both references are taken before the wait, because this component may be gone when the
  // sequence resumes.
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::Ref<engine::GameObject> effect = circleEffect;
  co_await ScaleInOrOut(&transform(), dir, kShrunk);
  // Growing in ends here; only a negative dir goes on to remove the pickup.
  if (dir >= 0 || !self) co_return;
  self->tag = "Untagged";
  engine::Destroy(self.get(), 5);
  if (auto* c = self->GetComponent<engine::SphereCollider>()) c->setEnabled(false);
  if (auto* r = self->GetComponent<engine::MeshRenderer>()) r->setEnabled(false);
  ShowRenderers(effect, false);
}

}  // namespace KaploshotArena
