#include "app/Modules.hpp"

#include "app/runner/Names.hpp"
#include "engine/anim/Register.hpp"
#include "engine/audio/Register.hpp"
#include "engine/physics/Register.hpp"
#include "engine/render/Register.hpp"
#include "engine/ui/Register.hpp"
#include "game/arena/ArenaBot.hpp"
#include "game/arena/ArenaCheck.hpp"
#include "game/arena/Register.hpp"
#include "game/core/Register.hpp"
#include "game/family/Register.hpp"
#include "game/services/Register.hpp"
#include "game/shell/Register.hpp"
#include "game/world/Register.hpp"
#include "kits/car/Register.hpp"
#include "kits/car/VehicleController.hpp"
#include "kits/character/Register.hpp"
#include "kits/character/ThirdPersonController.hpp"
#include "kits/hud/Register.hpp"
#include "kits/touch/Register.hpp"
#include "kits/traffic/Register.hpp"

namespace homeday {

void RegisterModuleComponents(engine::ComponentRegistry& registry) {
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterRenderComponents(registry);
  kits::RegisterTouchKitComponents(registry);
  kits::RegisterCharacterKitComponents(registry);
  kits::RegisterCarKitComponents(registry);
  kits::RegisterTrafficKitComponents(registry);
  kits::RegisterHudKitComponents(registry);
  RegisterCoreComponents(registry);
  RegisterFamilyComponents(registry);
  RegisterWorldComponents(registry);
  RegisterServicesComponents(registry);
  RegisterShellComponents(registry);
  RegisterArenaComponents(registry);
}

namespace {

// A walk or drive takes at most this long before it counts as stuck.
constexpr int kMoveFrameLimit = 60 * 60;

// Steps the first enabled controller of type C toward the target, one frame
// at a time, through the kit's own input path; false when there is none.
template <class C>
bool StepUntilThere(const runner::MoveRequest& request, const char* what) {
  C* mover = nullptr;
  for (C* c : engine::GameObject::FindObjectsOfType<C>())
    if (c->enabled()) {
      mover = c;
      break;
    }
  if (!mover) return false;
  const engine::Ref<C> ref(mover);
  for (int frame = 0; frame < kMoveFrameLimit; ++frame) {
    if (!ref) throw runner::RunError(std::string("the ") + what + " was removed on the way");
    if (ref->StepToward(request.target->position())) return true;
    request.stepFrame();
  }
  throw runner::RunError(std::string("the ") + what + " did not reach '" +
                         request.target->gameObject().name + "' within 60 s");
}

}  // namespace

runner::Capabilities ModuleCapabilities() {
  runner::Capabilities caps;
  caps.walkers.push_back([](const runner::MoveRequest& r) {
    return StepUntilThere<kits::ThirdPersonController>(r, "figure");
  });
  caps.drivers.push_back([](const runner::MoveRequest& r) {
    return StepUntilThere<kits::VehicleController>(r, "car");
  });
  caps.draggers.push_back([](const runner::MoveRequest& r) {
    return KaploshotArena::DragUnit(*r.object, r.delta, r.stepFrame);
  });
  caps.arenaBot = KaploshotArena::PlayArena;
  caps.arenaCheck = KaploshotArena::RunArenaCheck;
  return caps;
}

}  // namespace homeday
