#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace kits {

// HUDNavigationCanvas, HUDNavigationMarker.
void RegisterHudKitComponents(engine::ComponentRegistry& registry);

}  // namespace kits
