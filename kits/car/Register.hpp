#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace kits {

// VehicleController, CarWheel, CarChaseCamera.
void RegisterCarKitComponents(engine::ComponentRegistry& registry);

}  // namespace kits
