/*
 * Adds the walking figure's controller and follow camera to the registry the caller passes in.
 */
#include "kits/character/Register.hpp"

#include "kits/character/ThirdPersonCamera.hpp"
#include "kits/character/ThirdPersonController.hpp"

namespace kits {

void RegisterCharacterKitComponents(engine::ComponentRegistry& registry) {
  registry.add<ThirdPersonController>();
  registry.add<ThirdPersonCamera>();
}

}  // namespace kits
