#include "game/family/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/Conversation_Handler.hpp"
#include "game/family/GamePlay_UI_Handler.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/Hand_objects.hpp"
#include "game/family/LevelStaging.hpp"
#include "game/family/ObjectiveHandler_SG4.hpp"
#include "game/family/PickUpHand.hpp"
#include "game/family/TimeController.hpp"
#include "game/family/Timer.hpp"

void RegisterFamilyComponents(engine::ComponentRegistry& registry) {
  using engine::Statics;
  registry.add<Game_Controller>();
  registry.add<GamePlay_UI_Handler>();
  registry.add<Character_Controller>();
  registry.add<Hand_objects>();
  registry.add<PickUpHand>();
  registry.add<LevelStaging>();
  registry.add<Timer>();
  registry.add<TimeController>();
  registry.add<Conversation_Handler>();
  registry.add<ObjectiveHandler_SG4>();
  Statics::Register("Game_Controller.instance", Game_Controller::instance);
  Statics::Register("Game_Controller.isfailed", Game_Controller::isfailed);
  Statics::Register("Game_Controller.isCarActive", Game_Controller::isCarActive);
  Statics::Register("GamePlay_UI_Handler.instance", GamePlay_UI_Handler::instance);
  Statics::Register("Character_Controller.instance", Character_Controller::instance);
  Statics::Register("Hand_objects.ins", Hand_objects::ins);
  Statics::Register("Timer.timemanager", Timer::timemanager);
  Statics::Register("Timer.GameStarted", Timer::GameStarted);
  Statics::Register("Timer.timeup", Timer::timeup);
  Statics::Register("TimeController.Instance", TimeController::Instance);
  Statics::Register("TimeController.isTimeOver", TimeController::isTimeOver);
  Statics::Register("TimeController.isGamePaused", TimeController::isGamePaused);
  Statics::Register("TimeController.isAttackMode", TimeController::isAttackMode);
  Statics::Register("Conversation_Handler.instance", Conversation_Handler::instance);
  Statics::Register("ObjectiveHandler_SG4.instance", ObjectiveHandler_SG4::instance);
}
