#include "game/world/DoorsTrigger.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider.hpp"

void DoorsTrigger::Start() {
  anim = GetComponent<engine::Animator>();
}

void DoorsTrigger::OnTriggerEnter(engine::Collider& other) {
  if (opensFor(other)) anim->SetBool("Open", true);
}

// Anyone leaving closes it, even while someone else is still inside.
void DoorsTrigger::OnTriggerExit(engine::Collider& other) {
  if (opensFor(other)) anim->SetBool("Open", false);
}

bool DoorsTrigger::opensFor(const engine::Collider& other) {
  return other.CompareTag("Player") || other.CompareTag("Children");
}
