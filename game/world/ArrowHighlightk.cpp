/*
 * Runs a whole row of arrows from one timer through the shared colour switch.
 */
#include "game/world/ArrowHighlightk.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/world/ArrowHighlight.hpp"

void ArrowHighlightk::reflect(engine::Visitor& v) {
  v.field("Arrow", Arrow);
  v.op("colorChange", this, &ArrowHighlightk::colorChange);
}

void ArrowHighlightk::Start() {
  ScheduleRepeating("colorChange", 0.5f, 0.5f, [this] { colorChange(); });
}

void ArrowHighlightk::colorChange() {
  // Arrows that start in opposite colours stay opposite, since all of them flip on the same tick.
  for (auto& arrow : Arrow) ToggleArrowColour(*arrow);
}
