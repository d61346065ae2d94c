#pragma once
namespace engine {
class ComponentRegistry;
}

// Family-mode gameplay components and their class-wide fields.
void RegisterFamilyComponents(engine::ComponentRegistry& registry);
