#include "app/Modules.hpp"

#include "engine/anim/Register.hpp"
#include "engine/audio/Register.hpp"
#include "engine/physics/Register.hpp"
#include "engine/render/Register.hpp"
#include "engine/ui/Register.hpp"
#include "game/core/Register.hpp"
#include "game/family/Register.hpp"
#include "game/services/Register.hpp"
#include "game/shell/Register.hpp"
#include "game/world/Register.hpp"

namespace homeday {

void RegisterModuleComponents(engine::ComponentRegistry& registry) {
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterRenderComponents(registry);
  RegisterCoreComponents(registry);
  RegisterFamilyComponents(registry);
  RegisterWorldComponents(registry);
  RegisterServicesComponents(registry);
  RegisterShellComponents(registry);
}

}  // namespace homeday
