#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace kits {

// TouchJoystick, TouchButton, TouchLookPad.
void RegisterTouchKitComponents(engine::ComponentRegistry& registry);

}  // namespace kits
