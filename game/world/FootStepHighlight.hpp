#pragma once
// A trail of footprints lit one at a time in green, walking along the trail
// every `directionspeed` seconds and starting over at its end.

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteRenderer;
}

class FootStepHighlight : public engine::Behaviour {
  HOMEDAY_COMPONENT(FootStepHighlight)
 public:
  engine::List<engine::Ref<engine::SpriteRenderer>> footsprite;
  float directionspeed = 0;  // seconds between steps

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void pointing();

 private:
  int n = 0;  // the lit footprint
};
