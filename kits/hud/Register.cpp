/*
 * Adds the HUD canvas and marker components to the registry the caller passes in.
 */
#include "kits/hud/Register.hpp"

#include "kits/hud/HUDNavigationCanvas.hpp"
#include "kits/hud/HUDNavigationMarker.hpp"

namespace kits {

void RegisterHudKitComponents(engine::ComponentRegistry& registry) {
  registry.add<HUDNavigationCanvas>();
  registry.add<HUDNavigationMarker>();
}

}  // namespace kits
