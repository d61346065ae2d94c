/*
 * Answers a collider tagged "Hand" by switching two object lists, flashing, and then deactivating
 * its own object.
 */
#include "game/world/Objects_Handler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"

void Objects_Handler::reflect(engine::Visitor& v) {
  v.field("objectName", objectName);
  v.field("objectivemsg", objectivemsg);
  v.field("Active_obj", Active_obj);
  v.field("deactive_obj", deactive_obj);
}

void Objects_Handler::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Hand")) return;
  world::SetAllActive(Active_obj, true, *this, "Active_obj");
  // Runs second, so an object in both lists ends up inactive.
  world::SetAllActive(deactive_obj, false, *this, "deactive_obj");
  world::Flash();
  gameObject().SetActive(false);
}
