/*
 * Pulses a mesh's alpha between two values and switches its renderer by the match state. Update
 * does both: it copies the shooting gate to the renderer each frame and starts glow whenever
 * canGlow is up. The pulse therefore keeps running while the light is hidden.
 */
#include "game/arena/GoalLightFx.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/arena/ArenaHelpers.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/arena/playerController.hpp"

namespace KaploshotArena {

void GoalLightFx::reflect(engine::Visitor& v) {
  v.field("startingScale", startingScale);
  v.field("startingColor", startingColor);
  v.field("targetColor", targetColor);
  v.field("canGlow", canGlow);
}

void GoalLightFx::Start() {
  canGlow = true;
  if (auto* r = GetComponent<engine::MeshRenderer>()) r->setEnabled(false);
  startingColor = {1, 1, 1, 0};
  targetColor = {1, 1, 1, 1};
  setAlpha(startingColor.a);
  startingScale = {4.5f, 7, 0.001f};
  transform().setLocalScale(startingScale);
}

void GoalLightFx::Update() {
  if (auto* r = GetComponent<engine::MeshRenderer>())
    r->setEnabled(GlobalGameManager::gameIsStarted && playerController::canShoot);
  if (canGlow) StartSequence("glow", glow());
}

engine::Sequence GoalLightFx::glow() {
  // Lowered before the first fade so that Update does not start a second pulse over this one.
  canGlow = false;
  co_await fade(startingColor.a, targetColor.a);
  co_await fade(targetColor.a, startingColor.a);
  canGlow = true;
}

engine::Sequence GoalLightFx::fade(float fromAlpha, float toAlpha) {
  float t = 0;
  while (t < 1) {
    // At 1.1 per second a fade takes about 0.91 s, so a full pulse lasts about 1.8 s.
    t += engine::Time::deltaTime() * 1.1f;
    setAlpha(Smooth(fromAlpha, toAlpha, t));
    co_await engine::NextFrame();
  }
}

void GoalLightFx::setAlpha(float alpha) {
  if (auto* r = GetComponent<engine::MeshRenderer>())
    r->ownMaterial().color = {startingColor.r, startingColor.g, startingColor.b, alpha};
}

}  // namespace KaploshotArena
