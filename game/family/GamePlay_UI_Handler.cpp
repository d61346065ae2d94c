#include "game/family/GamePlay_UI_Handler.hpp"

engine::Ref<GamePlay_UI_Handler> GamePlay_UI_Handler::instance;

void GamePlay_UI_Handler::Awake() {
  instance = this;
}
