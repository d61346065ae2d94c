/*
 * Logs each entry of a collider whose object is named "cane" and ignores others.
 */
#include "game/world/Snake_Handler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"

void Snake_Handler::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name == "cane") engine::Log::Info("Hitted object");
}
