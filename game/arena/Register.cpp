#include "game/arena/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/arena/BallManager.hpp"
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

void RegisterArenaComponents(engine::ComponentRegistry& registry) {
  using engine::Statics;
  using namespace KaploshotArena;
  registry.add<MasterLevelManager>();
  registry.add<GlobalGameManager>();
  registry.add<CameraShake>();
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
  registry.add<PlayerCircleRotator>();
  registry.add<Rotator>();
  registry.add<HeartBeatAnimationEffect>();
  Statics::Register("MasterLevelManager.instance", MasterLevelManager::instance);
  Statics::Register("MasterLevelManager.alignmentFactor", MasterLevelManager::alignmentFactor);
  Statics::Register("GlobalGameManager.instance", GlobalGameManager::instance);
  Statics::Register("GlobalGameManager.level", GlobalGameManager::level);
  Statics::Register("GlobalGameManager.initLevel", GlobalGameManager::initLevel);
  Statics::Register("GlobalGameManager.playerHealth", GlobalGameManager::playerHealth);
  Statics::Register("GlobalGameManager.goalHappened", GlobalGameManager::goalHappened);
  Statics::Register("GlobalGameManager.shootHappened", GlobalGameManager::shootHappened);
  Statics::Register("GlobalGameManager.gameIsFinished", GlobalGameManager::gameIsFinished);
  Statics::Register("GlobalGameManager.gameIsStarted", GlobalGameManager::gameIsStarted);
  Statics::Register("GlobalGameManager.canTapOnUI", GlobalGameManager::canTapOnUI);
  Statics::Register("GlobalGameManager.soundStatus", GlobalGameManager::soundStatus);
  Statics::Register("GlobalGameManager.maxDistance", GlobalGameManager::maxDistance);
  Statics::Register("GlobalGameManager.shootTime", GlobalGameManager::shootTime);
  Statics::Register("CameraShake.instance", CameraShake::instance);
  Statics::Register("playerController.canShoot", playerController::canShoot);
  Statics::Register("playerController.showPlayerGlow", playerController::showPlayerGlow);
}
