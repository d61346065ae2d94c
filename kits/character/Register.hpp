#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace kits {

// ThirdPersonController, ThirdPersonCamera; the class-wide
// "ThirdPersonCamera.verticalOffset".
void RegisterCharacterKitComponents(engine::ComponentRegistry& registry);

}  // namespace kits
