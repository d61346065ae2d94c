/*
 * Runs one endless sequence that colours the sprites in turn. Each takes two delays, so four
 * sprites at 0.15 s make a round of 1.2 s.
 */
#include "game/world/changercolor.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"

void changercolor::reflect(engine::Visitor& v) {
  v.field("imcolor", imcolor);
  v.field("delaytime", delaytime);
}

void changercolor::Start() {
  StartSequence("Start", chase());
}

// An empty row has nothing to chase; looping over it would never wait.
engine::Sequence changercolor::chase() {
  while (imcolor.Length() > 0) {
    for (int i = 0; i < imcolor.Length(); ++i) {
      rendererOf(i).color = engine::Color::white();
      co_await engine::WaitForSeconds{delaytime};
      // The renderer is looked up again after the wait instead of being held across it.
      rendererOf(i).color = engine::Color::red();
      co_await engine::WaitForSeconds{delaytime};
    }
  }
}

// Throws with the index of the faulty entry, so callers can use the result unchecked.
engine::SpriteRenderer& changercolor::rendererOf(int index) const {
  auto* renderer = imcolor[index]->GetComponent<engine::SpriteRenderer>();
  if (!renderer)
    throw std::runtime_error("changercolor on '" + name() + "': imcolor[" + std::to_string(index) +
                             "] has no SpriteRenderer");
  return *renderer;
}
