#pragma once
// Every module's component types, registered for scene files.

#include "app/runner/Capabilities.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace homeday {

void RegisterModuleComponents(engine::ComponentRegistry& registry);
// The movers (walk, drive, drag) and bots the game's kits give the runner.
runner::Capabilities ModuleCapabilities();

}  // namespace homeday
