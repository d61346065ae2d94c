#include <emscripten.h>

#include "app/web/PageWeb.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"

// The tab was hidden (another tab, the phone locked, the app switcher): the
// level is paused as the player would pause it, with its own pause button,
// so the pause panel is up when the player comes back. Nothing happens where
// no pause button is on screen (the menus), where the pause panel is already
// up, or where something covers the button (a complete panel).
extern "C" EMSCRIPTEN_KEEPALIVE void homeday_web_pause() {
  homeday::web::Guarded("pausing for the hidden page", [] {
    if (engine::GameObject::Find("PausePanel")) return;  // only active objects are found
    if (engine::GameObject* button = engine::GameObject::Find("PauseButton"))
      engine::EventSystem::get().Click(*button);
  });
}
