#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace kits {

// VehicleController.
void RegisterCarKitComponents(engine::ComponentRegistry& registry);

}  // namespace kits
