#pragma once
// A splash of water: its sprite flips every tenth of a second so it
// flickers, and four seconds after it shows it is gone for good.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class SpriteRenderer;
}

class WaterSplashing : public engine::Behaviour {
  HOMEDAY_COMPONENT(WaterSplashing)
 public:
  void reflect(engine::Visitor& v) override;
  void Start() override;
  void OnEnable() override;

  void splashing();
  engine::Sequence Water_Off();

 private:
  engine::Ref<engine::SpriteRenderer> watersprite;
};
