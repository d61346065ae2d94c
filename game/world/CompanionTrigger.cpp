/*
 * Sets the walk flag shared by the companions when the player enters, then deactivates its own
 * object.
 */
#include "game/world/CompanionTrigger.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/world/Companion_Handler.hpp"

void CompanionTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  Companion_Handler::IsMove = true;
  gameObject().SetActive(false);
}
