#include "game/family/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/Timer.hpp"

void RegisterFamilyComponents(engine::ComponentRegistry& registry) {
  using engine::Statics;
  registry.add<Game_Controller>();
  registry.add<Character_Controller>();
  registry.add<Timer>();
  Statics::Register("Game_Controller.instance", Game_Controller::instance);
  Statics::Register("Game_Controller.isfailed", Game_Controller::isfailed);
  Statics::Register("Game_Controller.isCarActive", Game_Controller::isCarActive);
  Statics::Register("Character_Controller.instance", Character_Controller::instance);
  Statics::Register("Timer.timemanager", Timer::timemanager);
  Statics::Register("Timer.GameStarted", Timer::GameStarted);
  Statics::Register("Timer.timeup", Timer::timeup);
}
