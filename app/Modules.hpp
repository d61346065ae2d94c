#pragma once
// The modules linked into this build: their component types and what they
// let the scenario runner do.

#include "app/runner/Capabilities.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace homeday {

void RegisterModuleComponents(engine::ComponentRegistry& registry);
void InstallModuleCapabilities(runner::Capabilities& capabilities);
// Applies a device profile file; false when this build has no platform module.
bool LoadDeviceProfile(const std::string& file);

}  // namespace homeday
