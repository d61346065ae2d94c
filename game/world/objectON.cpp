/*
 * A collider tagged Player entering the trigger turns obj1 on and obj2 off; leaving it switches
 * nothing back.
 */
#include "game/world/objectON.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"

void objectON::reflect(engine::Visitor& v) {
  v.field("obj1", obj1);
  v.field("obj2", obj2);
}

void objectON::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  obj1->SetActive(true);
  obj2->SetActive(false);
}
