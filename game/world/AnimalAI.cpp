/*
 * Alternates a pet between two clips on a repeating timer, with one index choosing both the clip
 * and the log text.
 */
#include "game/world/AnimalAI.hpp"

#include <stdexcept>

#include "engine/anim/Animation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"

void AnimalAI::reflect(engine::Visitor& v) {
  v.field("_animtion", _animtion);
  v.op("Animal_AI", this, &AnimalAI::Animal_AI);
}

void AnimalAI::Start() {
  Anim = GetComponent<engine::Animation>();
  ScheduleRepeating("Animal_AI", 2, 4, [this] { Animal_AI(); });
}

void AnimalAI::Animal_AI() {
  // Checked at each tick, not in Start, so a pet without an Animation fails 2 s in, with its
  // description in the message.
  if (!Anim) throw std::runtime_error(describe() + ": no Animation to play");
  Anim->Play(_animtion[n]);
  engine::Log::Info(n == 0 ? "Eat" : "Idle_1");
  // Flips between 0 and 1, so the clip list needs at least two entries.
  n = n == 0 ? 1 : 0;
}
