/*
 * Turns the ring in proportion to the frame time and sets its fixed scale again on every update.
 */
#include "game/arena/CircleRotator.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace KaploshotArena {

void CircleRotator::Update() {
  transform().Rotate({0, 0, -90 * engine::Time::deltaTime()});
  transform().setLocalScale({5, 5, 0.01f});
}

}  // namespace KaploshotArena
