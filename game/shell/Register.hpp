#pragma once
namespace engine {
class ComponentRegistry;
}

// Start-up, menus, level and character selection, and their class-wide fields.
void RegisterShellComponents(engine::ComponentRegistry& registry);
