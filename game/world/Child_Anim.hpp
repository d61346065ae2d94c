#pragma once
// A child's animations, played by name from the story's scene wiring. Waking
// up starts from the bed.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
}

class Child_Anim : public engine::Behaviour {
  HOMEDAY_COMPONENT(Child_Anim)
 public:
  std::string Animation_Clip;  // kept with the scene, not used

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Anim_Play(std::string state);

 private:
  engine::Ref<engine::Animator> anim;
};
