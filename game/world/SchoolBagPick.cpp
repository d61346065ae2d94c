/*
 * Swaps the bag on the floor for the one on the child when a collider tagged "Hand" enters, hiding
 * its own object last.
 */
#include "game/world/SchoolBagPick.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"

void SchoolBagPick::reflect(engine::Visitor& v) {
  v.field("ChildBag", ChildBag);
  v.field("Active_obj", Active_obj);
}

void SchoolBagPick::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Hand")) return;
  world::Flash();
  ChildBag->SetActive(true);
  world::SetAllActive(Active_obj, true, *this, "Active_obj");
  gameObject().SetActive(false);
}
