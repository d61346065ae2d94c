/*
 * Turns the object by a per-frame step; the zero defaults leave it still.
 */
#include "game/world/Rotate.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"

void Rotate::reflect(engine::Visitor& v) {
  v.field("speed", speed);
  v.field("Direct", Direct);
}

void Rotate::Update() {
  transform().Rotate(speed * Direct);
}
