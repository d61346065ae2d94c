/*
 * Adds three component types to the registry, then registers GlobalScripts by name with its static
 * reflect function, as it is not a component.
 */
#include "game/core/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/core/GameConfiguration.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/PlayerPrefKeys.hpp"
#include "game/core/SaveNotice.hpp"

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  registry.add<PlayerPrefKeys>();
  registry.add<GameConfiguration>();
  registry.add<SaveNotice>();
  engine::Statics::RegisterClass("GlobalScripts", &GlobalScripts::reflect);
}
