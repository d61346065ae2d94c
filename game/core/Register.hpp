#pragma once
namespace engine {
class ComponentRegistry;
}

// Components of the persistent keys and shared state, and their class-wide
// fields (for the scenario runner's `static` queries).
void RegisterCoreComponents(engine::ComponentRegistry& registry);
