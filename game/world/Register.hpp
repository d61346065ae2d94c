#pragma once
namespace engine {
class ComponentRegistry;
}

// Family-mode world objects and their class-wide fields.
void RegisterWorldComponents(engine::ComponentRegistry& registry);
