#pragma once
// A pulsing button: it grows to `intensity` times its size and back, again
// and again.

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace KaploshotArena {

class HeartBeatAnimationEffect : public engine::Behaviour {
  HOMEDAY_COMPONENT(HeartBeatAnimationEffect)
 public:
  float intensity = 1.2f;
  float animSpeed = 1.0f;
  bool animationFlag = false;
  float startScaleX = 0, startScaleY = 0;
  float endScaleX = 0, endScaleY = 0;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  engine::Sequence animatePulse();
  void setScaleXY(float x, float y);
};

}  // namespace KaploshotArena
