#include "game/world/Direction_Arroq.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"

void Direction_Arroq::reflect(engine::Visitor& v) {
  v.field("_target", _target);
}

void Direction_Arroq::Start() {
  findTarget();
}

// Targets come and go with the objectives; until one exists the pointer
// keeps its heading.
void Direction_Arroq::Update() {
  if (!_target) findTarget();
  if (_target) transform().LookAt(*_target);
}

void Direction_Arroq::findTarget() {
  engine::GameObject* target = engine::GameObject::FindWithTag("target");
  _target = target ? &target->transform() : nullptr;
}
