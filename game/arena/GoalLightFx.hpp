#pragma once
// The light at the goal end: it pulses without pause and shows while a shot
// is allowed.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Sequence.hpp"

namespace KaploshotArena {

class GoalLightFx : public engine::Behaviour {
  HOMEDAY_COMPONENT(GoalLightFx)
 public:
  engine::Vec3 startingScale{4.5f, 7, 0.001f};
  engine::Color startingColor{1, 1, 1, 0};
  engine::Color targetColor{1, 1, 1, 1};
  bool canGlow = true;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  engine::Sequence glow();
  engine::Sequence fade(float fromAlpha, float toAlpha);
  void setAlpha(float alpha);
};

}  // namespace KaploshotArena
