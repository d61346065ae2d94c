/*
 * Offers the shake through a static instance, so callers need no reference to the camera object.
 */
#pragma once
// Shakes the camera it sits on for the goal sequence.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace KaploshotArena {

class CameraShake : public engine::Behaviour {
  HOMEDAY_COMPONENT(CameraShake)
 public:
  static engine::Ref<CameraShake> instance;

  engine::Ref<engine::Transform> camTransform;
  // Scales the time that counts towards the duration: at 2, a shake of one second ends after half
  // a second.
  float decreaseFactor = 1.0f;
  engine::Vec3 originalPos{0, 0, 0};

  void reflect(engine::Visitor& v) override;
  void Awake() override;

  static CameraShake* GetInstance() { return instance.get(); }
  void Shake(float duration, float power);

 private:
  engine::Sequence shaking(float duration, float power);
};

}  // namespace KaploshotArena
