/*
 * Adds two core components to the registry and publishes the GlobalScripts fields by class name,
 * since that class is no component.
 */
#include "game/core/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/core/GameConfiguration.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/PlayerPrefKeys.hpp"

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  registry.add<PlayerPrefKeys>();
  registry.add<GameConfiguration>();
  engine::Statics::RegisterClass("GlobalScripts", &GlobalScripts::reflect);
}
