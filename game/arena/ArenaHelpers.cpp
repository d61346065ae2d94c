/*
 * Animates arena objects with sequences that take one step per frame, and gathers small helpers
 * for physics, UI, audio and log text. Scaling goes through ScaleInOrOut, which picks the end
 * points, to ScaleBetween, which does the stepping. Objects can be destroyed between two frames,
 * so the sequences hold Refs and test them again after each wait.
 */
#include "game/arena/ArenaHelpers.hpp"

#include <cstdio>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/EventSystem.hpp"

namespace KaploshotArena {

float Smooth(float from, float to, float t) {
  return engine::SmoothStep(from, to, t);
}

engine::Vec3 Smooth(engine::Vec3 from, engine::Vec3 to, float t) {
  return {Smooth(from.x, to.x, t), Smooth(from.y, to.y, t), Smooth(from.z, to.z, t)};
}

engine::Sequence ScaleBetween(engine::Ref<engine::Transform> target, engine::Vec3 from,
                              engine::Vec3 to) {
  if (!target) co_return;
  target->setLocalScale(from);
  float t = 0;
  while (t < 1) {
    // The last step may pass 1, but Smooth clamps it, so the scale ends exactly at `to`: frames of
    // 0.3 s give t = 0.3, 0.6, 0.9 and 1.2.
    t += engine::Time::deltaTime();
    if (!target) co_return;
    target->setLocalScale(Smooth(from, to, t));
    co_await engine::NextFrame();
  }
}

engine::Sequence ScaleInOrOut(engine::Ref<engine::Transform> target, int dir, engine::Vec3 small) {
  if (!target) return ScaleBetween(target, small, small);
  // The scale is read at the call, not at the first step of the sequence, so a grow-in must be
  // requested while the object still has its full size.
  const engine::Vec3 current = target->localScale();
  return dir < 0 ? ScaleBetween(target, current, small) : ScaleBetween(target, small, current);
}

void Retire(engine::GameObject& object) {
  if (auto* body = object.GetComponent<engine::Rigidbody>()) {
    body->velocity = {0, 0, 0};
    body->angularVelocity = {0, 0, 0};
    body->isKinematic = true;
  }
  for (engine::Collider* c : object.GetComponents<engine::Collider>()) c->isTrigger = true;
}

bool UiTakesPointAt(engine::Vec3 screenPoint) {
  return engine::EventSystem::get().RaycastTarget(engine::Vec2(screenPoint)) != nullptr;
}

engine::Sequence ScaleUnit(engine::Ref<engine::GameObject> unit, int dir) {
  if (!unit) co_return;
  // Retiring comes before the wait, so the unit is out of the physics for the whole shrink and not
  // just at its end.
  if (dir < 0) Retire(*unit);
  co_await ScaleInOrOut(&unit->transform(), dir, {0.1f, 0.5f, 0.1f});
  if (dir < 0 && unit) engine::Destroy(unit.get());
}

std::string VectorText(engine::Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

engine::Sequence SlideBanner(engine::Ref<engine::Transform> banner, float fromX, float toX,
                             float rate) {
  float t = 0;
  do {
    // The rate is the inverse of the duration: 0.5 takes about two seconds.
    t += engine::Time::deltaTime() * rate;
    if (!banner) co_return;
    banner->setPosition({Smooth(fromX, toX, t), 0, -2});
    co_await engine::NextFrame();
  } while (t < 1);
}

void ShowRenderers(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (!object) return;
  for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>(true))
    r->setEnabled(shown);
}

void PlayIfIdle(engine::AudioSource* source, const engine::AudioClipRef& clip) {
  if (!source) return;
  source->clip = clip;
  if (!source->isPlaying()) source->Play();
}

engine::AudioClipRef RandomClip(const engine::List<engine::AudioClipRef>& clips) {
  if (clips.empty()) return {};
  return clips[engine::Random::I(0, clips.Length())];
}

}  // namespace KaploshotArena
