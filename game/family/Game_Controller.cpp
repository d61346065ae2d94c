#include "game/family/Game_Controller.hpp"

#include "engine/core/Reflect.hpp"

engine::Ref<Game_Controller> Game_Controller::instance;
bool Game_Controller::isfailed = false;
bool Game_Controller::isCarActive = false;

void Game_Controller::reflect(engine::Visitor& v) {
  v.field("CompletedPanel", CompletedPanel);
  v.field("RateusPanel", RateusPanel);
  v.field("AlertPanel", AlertPanel);
}
