#pragma once
// Plays one animator state each time its object is activated.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
}

class AnimationOnStart : public engine::Behaviour {
  HOMEDAY_COMPONENT(AnimationOnStart)
 public:
  std::string AnimationName;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::Animator> animator;
};
