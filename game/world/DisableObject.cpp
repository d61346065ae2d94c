/*
 * Schedules its own object's deactivation each time it is enabled; DisablePanel can also be called
 * by name to hide it sooner.
 */
#include "game/world/DisableObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"

void DisableObject::reflect(engine::Visitor& v) {
  v.field("DisableTime", DisableTime);
  v.op("DisablePanel", this, &DisableObject::DisablePanel);
}

void DisableObject::OnEnable() {
  Schedule("DisablePanel", DisableTime, [this] { DisablePanel(); });
}

void DisableObject::DisablePanel() {
  gameObject().SetActive(false);
}
