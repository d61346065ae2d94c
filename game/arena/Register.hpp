#pragma once
namespace engine {
class ComponentRegistry;
}

// The arena's components and their class-wide fields.
void RegisterArenaComponents(engine::ComponentRegistry& registry);
