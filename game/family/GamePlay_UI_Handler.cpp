/*
 * Publishes the component through a static reference; a later Awake replaces the earlier one.
 */
#include "game/family/GamePlay_UI_Handler.hpp"

#include "engine/core/Reflect.hpp"

engine::Ref<GamePlay_UI_Handler> GamePlay_UI_Handler::instance;

void GamePlay_UI_Handler::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
}

void GamePlay_UI_Handler::Awake() {
  instance = this;
}
