/*
 * Moves a green light along a list of footprints, one print per tick of a repeating task begun in
 * Start.
 */
#include "game/world/FootStepHighlight.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"

void FootStepHighlight::reflect(engine::Visitor& v) {
  v.field("footsprite", footsprite);
  v.field("directionspeed", directionspeed);
  v.op("pointing", this, &FootStepHighlight::pointing);
}

void FootStepHighlight::Start() {
  n = 0;
  ScheduleRepeating("pointing", 0.5f, directionspeed, [this] { pointing(); });
}

// The first step lights index 1: the trail starts one print ahead.
void FootStepHighlight::pointing() {
  // With three prints n runs 1, 2, 0, 1.
  n = n + 1 < footsprite.Length() ? n + 1 : 0;
  for (auto& print : footsprite) print->color = engine::Color::white();
  footsprite[n]->color = engine::Color::green();
}
