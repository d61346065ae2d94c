/*
 * Start launches startUp, which sets the frame rate at once, waits 0.05 s and then loads the
 * "Game" scene.
 */
#include "game/arena/InitManager.hpp"

#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"

namespace KaploshotArena {

void InitManager::Start() {
  StartSequence("startUp", startUp());
}

engine::Sequence InitManager::startUp() {
  engine::Application::setTargetFrameRate(60);
  co_await engine::WaitForSeconds{0.05f};
  engine::SceneManager::get().LoadScene("Game");
}

}  // namespace KaploshotArena
