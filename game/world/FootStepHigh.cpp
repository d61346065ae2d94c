/*
 * Swaps green and white between two footprint sprites on a repeating task begun in Start.
 */
#include "game/world/FootStepHigh.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"

void FootStepHigh::reflect(engine::Visitor& v) {
  v.field("footimg", footimg);
  v.field("footimg1", footimg1);
  v.op("colorChange", this, &FootStepHigh::colorChange);
}

void FootStepHigh::Start() {
  ScheduleRepeating("colorChange", 0.8f, 0.8f, [this] { colorChange(); });
}

void FootStepHigh::colorChange() {
  // The sprite's own colour is the state: anything but green counts as unlit, so footimg lights
  // first.
  const bool firstLit = footimg->color == engine::Color::green();
  footimg->color = firstLit ? engine::Color::white() : engine::Color::green();
  footimg1->color = firstLit ? engine::Color::green() : engine::Color::white();
}
