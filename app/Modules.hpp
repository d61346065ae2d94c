#pragma once
// Every module's component types, registered for scene files.

#include "engine/scene/ComponentRegistry.hpp"

namespace homeday {

void RegisterModuleComponents(engine::ComponentRegistry& registry);

}  // namespace homeday
