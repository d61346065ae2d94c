/*
 * Hands three fields to the visitor by name and has no other behaviour.
 */
#include "game/world/RandomScript.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/ui/InputField.hpp"

void RandomScript::reflect(engine::Visitor& v) {
  v.field("StartTemp", StartTemp);
  v.field("iField", iField);
  v.field("Template", Template);
}
