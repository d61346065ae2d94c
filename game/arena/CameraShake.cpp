/*
 * Jitters the camera around its rest position for a given time and then puts it back. Awake stores
 * that position and the transform, so it has to run before Shake.
 */
#include "game/arena/CameraShake.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace KaploshotArena {

engine::Ref<CameraShake> CameraShake::instance;

void CameraShake::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("camTransform", camTransform);
  v.field("decreaseFactor", decreaseFactor);
  v.field("originalPos", originalPos);
  v.op("Shake", this, &CameraShake::Shake);
}

void CameraShake::Awake() {
  instance = this;
  camTransform = &transform();
  originalPos = transform().localPosition();
}

void CameraShake::Shake(float duration, float power) {
  StartSequence("Shake", shaking(duration, power));
}

engine::Sequence CameraShake::shaking(float duration, float power) {
  float t = 0;
  while (t < duration) {
    t += engine::Time::deltaTime() * decreaseFactor;
    // Each offset starts from originalPos, not from the current position, so the camera cannot
    // drift and stays within `power` of its rest position.
    camTransform->setLocalPosition(originalPos + engine::Random::InsideUnitSphere() * power);
    co_await engine::NextFrame();
  }
  camTransform->setLocalPosition(originalPos);
}

}  // namespace KaploshotArena
