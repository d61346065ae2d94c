#pragma once
// A colour chase along a row of sprites: each in turn flashes white, then
// settles red, and the chase starts over at the end of the row, for ever.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class SpriteRenderer;
}

class changercolor : public engine::Behaviour {
  HOMEDAY_COMPONENT(changercolor)
 public:
  engine::List<engine::Ref<engine::GameObject>> imcolor;
  float delaytime = 0.15f;

  void reflect(engine::Visitor& v) override;
  void Start() override;

 private:
  engine::Sequence chase();
  engine::SpriteRenderer& rendererOf(int index) const;
};
