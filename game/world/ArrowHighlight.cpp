/*
 * Holds the colour switch shared by the single arrow and the arrow row, and runs it for one arrow
 * on a repeating timer.
 */
#include "game/world/ArrowHighlight.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"

void ToggleArrowColour(engine::SpriteRenderer& arrow) {
  // The sprite's colour is the only state: white at the start, green after 0.5 s, white again
  // after 1 s.
  arrow.color =
      arrow.color == engine::Color::white() ? engine::Color::green() : engine::Color::white();
}

void ArrowHighlight::reflect(engine::Visitor& v) {
  v.field("Arrow", Arrow);
  v.op("colorChange", this, &ArrowHighlight::colorChange);
}

void ArrowHighlight::Start() {
  ScheduleRepeating("colorChange", 0.5f, 0.5f, [this] { colorChange(); });
}

void ArrowHighlight::colorChange() {
  ToggleArrowColour(*Arrow);
}
