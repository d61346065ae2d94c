/*
 * Shows marker 0 on the HUD navigation canvas when the player enters. The canvas is looked up at
 * each entry, and its absence is raised as an error.
 */
#include "game/world/hudckon.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "kits/hud/HUDNavigationCanvas.hpp"

void hudckon::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  kits::HUDNavigationCanvas* canvas = kits::HUDNavigationCanvas::Find();
  if (!canvas)
    throw std::runtime_error(std::string("no active HUD navigation canvas \"") +
                             kits::HUDNavigationCanvas::kObjectName + "\"");
  canvas->ShowMarker(0);
  engine::Log::Info("1111111111111111111111");
}
