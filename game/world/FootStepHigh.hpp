#pragma once
// A pair of footprints that light up in turn, green and white, every 0.8 s.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteRenderer;
}

class FootStepHigh : public engine::Behaviour {
  HOMEDAY_COMPONENT(FootStepHigh)
 public:
  engine::Ref<engine::SpriteRenderer> footimg;
  engine::Ref<engine::SpriteRenderer> footimg1;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void colorChange();
};
