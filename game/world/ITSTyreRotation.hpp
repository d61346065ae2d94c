#pragma once
// A tyre model that follows its wheel: every frame, after the wheel has
// turned and rolled, it takes the world rotation of `Tyre`.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class ITSTyreRotation : public engine::Behaviour {
  HOMEDAY_COMPONENT(ITSTyreRotation)
 public:
  engine::Ref<engine::GameObject> Tyre;

  void reflect(engine::Visitor& v) override;
  void LateUpdate() override;
};
