#pragma once
// The one-up pickup: a player unit touching it gives one health point back,
// and it flies off to the health bar.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace KaploshotArena {

class OneUpManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(OneUpManager)
 public:
  engine::Ref<engine::GameObject> circleEffect;

  void reflect(engine::Visitor& v) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  engine::Sequence scaleAnimator(int dir);

 private:
  engine::Sequence MoveToHealthUI();
  void switchOffCollider();
};

}  // namespace KaploshotArena
