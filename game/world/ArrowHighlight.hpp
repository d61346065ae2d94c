#pragma once
// A way-marking arrow that blinks between white and green every half second.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteRenderer;
}

// White turns green; green, or any colour a scene left on it, turns white.
void ToggleArrowColour(engine::SpriteRenderer& arrow);

class ArrowHighlight : public engine::Behaviour {
  HOMEDAY_COMPONENT(ArrowHighlight)
 public:
  engine::Ref<engine::SpriteRenderer> Arrow;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void colorChange();
};
