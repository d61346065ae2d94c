#include "game/world/objectOn_Find.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"

namespace {
// The first child of `t`, or null when it has none.
engine::Transform* FirstChild(engine::Transform* t) {
  return t && t->childCount() > 0 ? &t->GetChild(0) : nullptr;
}
}  // namespace

void objectOn_Find::reflect(engine::Visitor& v) {
  v.field("indicator", indicator);
}

// An indicator not built that deep is left alone.
void objectOn_Find::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || !indicator) return;
  engine::Transform* innermost = FirstChild(FirstChild(FirstChild(&indicator->transform())));
  if (innermost) innermost->gameObject().SetActive(true);
}
