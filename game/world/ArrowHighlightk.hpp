#pragma once
// A row of way-marking arrows, each blinking between white and green every
// half second from its own current colour.

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteRenderer;
}

class ArrowHighlightk : public engine::Behaviour {
  HOMEDAY_COMPONENT(ArrowHighlightk)
 public:
  engine::List<engine::Ref<engine::SpriteRenderer>> Arrow;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void colorChange();
};
