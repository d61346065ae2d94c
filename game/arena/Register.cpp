/*
 * Enters the arena's component types, one add call for each, in the engine registry that the
 * caller passes in by reference; no state is kept here.
 */
#include "game/arena/Register.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/arena/BallManager.hpp"
#include "game/arena/CameraFit.hpp"
#include "game/arena/CameraShake.hpp"
#include "game/arena/CircleRotator.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/arena/GoalLightFx.hpp"
#include "game/arena/HeartBeatAnimationEffect.hpp"
#include "game/arena/InitManager.hpp"
#include "game/arena/MasterLevelManager.hpp"
#include "game/arena/MusicPlayer.hpp"
#include "game/arena/OneUpManager.hpp"
#include "game/arena/OpponentUnitController.hpp"
#include "game/arena/PauseManager.hpp"
#include "game/arena/PlayerCircleRotator.hpp"
#include "game/arena/Rotator.hpp"
#include "game/arena/SharingSystem.hpp"
#include "game/arena/mouseFollow.hpp"
#include "game/arena/playerColliderManager.hpp"
#include "game/arena/playerController.hpp"

// Defined at global scope to match its declaration in the header, so the using directive stays
// inside the body and the arena's names don't spill into the rest of the file.
void RegisterArenaComponents(engine::ComponentRegistry& registry) {
  using namespace KaploshotArena;
  // The type travels only as a template argument, so a new component needs its header included
  // above as well as a line here.
  registry.add<MasterLevelManager>();
  registry.add<GlobalGameManager>();
  registry.add<CameraShake>();
  registry.add<CameraFit>();
  registry.add<playerController>();
  registry.add<playerColliderManager>();
  registry.add<mouseFollow>();
  registry.add<BallManager>();
  registry.add<OpponentUnitController>();
  registry.add<OneUpManager>();
  registry.add<GoalLightFx>();
  registry.add<InitManager>();
  registry.add<PauseManager>();
  registry.add<SharingSystem>();
  registry.add<MusicPlayer>();
  registry.add<CircleRotator>();
  // Needs its own line although it derives from CircleRotator and adds no behaviour: the call
  // above names the base type only.
  registry.add<PlayerCircleRotator>();
  registry.add<Rotator>();
  registry.add<HeartBeatAnimationEffect>();
}
