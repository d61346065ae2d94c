#pragma once
namespace engine {
class ComponentRegistry;
}

// Advertising and outside-service components and their class-wide fields.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
