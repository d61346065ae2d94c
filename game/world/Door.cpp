#include "game/world/Door.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"

void Door::reflect(engine::Visitor& v) {
  v.field("targetRotation", targetRotation);
  v.field("ClosedRotation", ClosedRotation);
  v.field("direction", direction);
  v.field("smoothness", smoothness);
}

void Door::Start() {
  ClosedRotation = transform().rotation();
}

engine::Sequence Door::Open() {
  if (direction == -1) return Swing(this, targetRotation.y, -1, true);
  if (direction == 1) return Swing(this, targetRotation.y, 1, false);
  return engine::Sequence{};
}

engine::Sequence Door::Close() {
  if (direction == -1) return Swing(this, ClosedRotation.y, 1, false);
  if (direction == 1) return Swing(this, ClosedRotation.y, -1, true);
  return engine::Sequence{};
}

// The sequence belongs to whoever runs it (the door's trigger), so it holds
// the leaf by a checked reference and ends if the leaf is destroyed.
engine::Sequence Door::Swing(engine::Ref<Door> door, float bound, float step, bool whileAtLeast) {
  while (door && door->shortOf(bound, whileAtLeast)) {
    door->turnBy(step);
    co_await engine::WaitForSeconds{door->smoothness};
  }
}

bool Door::shortOf(float bound, bool whileAtLeast) const {
  const float current = transform().rotation().y;
  return whileAtLeast ? current >= bound : current <= bound;
}

void Door::turnBy(float step) {
  y += step;
  transform().setEulerAngles({x, y, z});
}
