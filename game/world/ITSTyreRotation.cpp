/*
 * Copies rotation only, so position and scale stay this object's own.
 */
#include "game/world/ITSTyreRotation.hpp"

#include "engine/core/Reflect.hpp"

void ITSTyreRotation::reflect(engine::Visitor& v) {
  v.field("Tyre", Tyre);
}

void ITSTyreRotation::LateUpdate() {
  transform().setRotation(Tyre->transform().rotation());
}
