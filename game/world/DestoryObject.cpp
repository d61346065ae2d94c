/*
 * Deactivates, without destroying, an object that enters the trigger with the configured tag;
 * others pass through untouched.
 */
#include "game/world/DestoryObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"

void DestoryObject::reflect(engine::Visitor& v) {
  v.field("TagName", TagName);
}

void DestoryObject::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(TagName)) other.gameObject().SetActive(false);
}
