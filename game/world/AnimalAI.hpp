#pragma once
// The pet: every 4 s, from 2 s after it starts, it switches between its two
// clips (eating, then idling).

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animation;
}

class AnimalAI : public engine::Behaviour {
  HOMEDAY_COMPONENT(AnimalAI)
 public:
  engine::List<std::string> _animtion;  // the two clips, eating first

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Animal_AI();

 private:
  engine::Ref<engine::Animation> Anim;
  int n = 0;  // the clip to play next
};
