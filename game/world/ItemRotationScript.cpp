/*
 * Spins the object by a small fixed angle per physics step: at speed 50, a 0.02 s step turns it 1
 * degree.
 */
#include "game/world/ItemRotationScript.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void ItemRotationScript::reflect(engine::Visitor& v) {
  v.field("speed", speed);
}

void ItemRotationScript::FixedUpdate() {
  transform().Rotate(engine::vec3::up * (speed * engine::Time::fixedDeltaTime()),
                     engine::Space::World);
}
