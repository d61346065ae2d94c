#include "app/Modules.hpp"

#include <cmath>
#include <vector>

#include "app/runner/Names.hpp"
#include "engine/anim/Register.hpp"
#include "engine/audio/Register.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Register.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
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
#include "kits/traffic/RoadGraph.hpp"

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

// A drive may take this long; crossing the town through traffic is slow.
constexpr int kDriveFrameLimit = 60 * 180;
// The car counts a road waypoint as passed within this many metres.
constexpr float kPassRadius = 3;
// The car has come to a stand below this speed, metres per second.
constexpr float kStandingSpeed = 0.1f;

kits::VehicleController* DrivenCar() {
  for (kits::VehicleController* c :
       engine::GameObject::FindObjectsOfType<kits::VehicleController>())
    if (c->enabled()) return c;
  return nullptr;
}

// Drives the car the way a player would: along the roads to the waypoint
// nearest the target, through the car kit's own controls (steering, throttle,
// brakes, and braking for the traffic ahead), then to the target itself,
// and holds it there until it stands.
bool DriveAlongRoads(const runner::MoveRequest& request) {
  kits::VehicleController* car = DrivenCar();
  if (!car) return false;
  if (const auto* body = car->GetComponent<engine::Rigidbody>(); body && body->isKinematic)
    throw runner::RunError("the car is frozen (its body is kinematic), so it cannot drive to '" +
                           request.target->gameObject().name + "'");
  const engine::Ref<kits::VehicleController> ref(car);
  const engine::Vec3 goal = request.target->position();
  const std::vector<engine::Vec3> way = kits::RoadGraph::FromScene().Plan(
      car->transform().position(), car->transform().forward(), goal);
  std::size_t leg = 0;
  for (int frame = 0; frame < kDriveFrameLimit; ++frame) {
    if (!ref) throw runner::RunError("the car was removed on the way");
    if (leg + 1 < way.size()) {
      if (ref->PassThrough(way[leg], way[leg + 1], kPassRadius)) {
        ++leg;
        continue;
      }
    } else if (ref->StepToward(goal) && std::abs(ref->speed()) < kStandingSpeed) {
      return true;
    }
    request.stepFrame();
  }
  throw runner::RunError("the car did not reach '" + request.target->gameObject().name +
                         "' within 180 s");
}

// A press on a 3-D object of the scene (the arena's share button), dragged
// by `delta` world units before it is let go; (0, 0) is a plain tap. The
// pointer goes through the game's own input path, so whatever would take a
// player's finger there (a panel in front) takes this one too.
bool PressWorldObject(const runner::MoveRequest& r) {
  if (!r.object->GetComponent<engine::Collider>()) return false;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) throw runner::RunError("drag: the scene has no main camera to point through");
  const engine::Vec3 from = r.object->transform().position();
  const auto screen = [cam](engine::Vec3 world) {
    return engine::Vec2(cam->WorldToScreenPoint(world));
  };
  engine::InputInjector::PointerMove(screen(from));
  engine::InputInjector::PointerDown(0);
  r.stepFrame();
  engine::InputInjector::PointerMove(screen(from + engine::Vec3(r.delta, 0)));
  engine::InputInjector::PointerUp(0);
  r.stepFrame();
  return true;
}

}  // namespace

runner::Capabilities ModuleCapabilities() {
  runner::Capabilities caps;
  caps.walkers.push_back([](const runner::MoveRequest& r) {
    return StepUntilThere<kits::ThirdPersonController>(r, "figure");
  });
  caps.drivers.push_back(DriveAlongRoads);
  caps.draggers.push_back([](const runner::MoveRequest& r) {
    return KaploshotArena::DragUnit(*r.object, r.delta, r.stepFrame);
  });
  caps.draggers.push_back(PressWorldObject);
  caps.arenaBot = KaploshotArena::PlayArena;
  caps.arenaCheck = KaploshotArena::RunArenaCheck;
  return caps;
}

}  // namespace homeday
