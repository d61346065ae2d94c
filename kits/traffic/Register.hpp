#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace kits {

// TrafficRoute, TrafficCar, WrongWayDetector.
void RegisterTrafficKitComponents(engine::ComponentRegistry& registry);

}  // namespace kits
