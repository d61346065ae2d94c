/*
 * Recomputes the angle from the clock instead of accumulating it: with the default fields, time 2
 * gives z = 80.
 */
#include "game/arena/Rotator.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace KaploshotArena {

void Rotator::reflect(engine::Visitor& v) {
  v.field("dir", dir);
  v.field("speed", speed);
}

void Rotator::Update() {
  transform().setEulerAngles({0, 180, engine::Time::time() * static_cast<float>(speed * dir)});
}

}  // namespace KaploshotArena
