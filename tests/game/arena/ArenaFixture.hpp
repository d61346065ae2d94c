#pragma once
// Fixture for the arena: the game's own "Game" scene and arena templates with
// every component they use, a private store, the class-wide state as a fresh
// program run has it, and a record of the ad manager's requests.

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Register.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/Register.hpp"
#include "engine/core/EventStream.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Register.hpp"
#include "engine/render/Register.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Register.hpp"
#include "game/arena/ArenaBot.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/arena/MasterLevelManager.hpp"
#include "game/arena/Register.hpp"
#include "game/arena/playerController.hpp"
#include "game/core/Register.hpp"
#include "game/services/Register.hpp"
#include "game/shell/Register.hpp"
#include "tests/game/GameTest.hpp"

namespace arena_test {

using engine::GameObject;
using KaploshotArena::GlobalGameManager;
using KaploshotArena::MasterLevelManager;
using KaploshotArena::playerController;

class ArenaTest : public game_test::GameTest {
 protected:
  ArenaTest() {
    auto& registry = engine::ComponentRegistry::instance();
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterRenderComponents(registry);
    RegisterCoreComponents(registry);
    RegisterServicesComponents(registry);
    RegisterShellComponents(registry);
    RegisterArenaComponents(registry);
    engine::AudioListener::pause = false;
    engine::AudioListener::volume = 1;
    engine::Random::Seed(7);
    listener_ =
        engine::EventStream::Listen([this](const std::string& event, const nlohmann::json& fields) {
          if (event == "ad" && fields.contains("request"))
            adRequests.push_back(fields["request"].get<std::string>());
        });
  }
  ~ArenaTest() override { engine::EventStream::Unlisten(listener_); }

  void seconds(double s) { frames(static_cast<int>(std::ceil(s * 60 - 1e-6))); }
  void step() { frames(1); }

  // The arena scene, as the "Init" scene hands over to it.
  GlobalGameManager& loadArena() {
    engine::SceneManager::get().LoadSceneNow("Game");
    step();
    return *GlobalGameManager::instance;
  }
  // Play pressed and waited for until the first shot of level 1 is allowed.
  GlobalGameManager& startMatch() {
    GlobalGameManager& gm = loadArena();
    gm.ClickOnPlayButton();
    seconds(2.6);
    return gm;
  }
  static std::vector<GameObject*> Tagged(const char* tag) {
    return GameObject::FindGameObjectsWithTag(tag);
  }
  static GameObject& Unit() { return *GameObject::FindWithTag("Player"); }
  static GameObject& Ball() { return *GameObject::FindWithTag("ball"); }
  // A shot released after dragging the first player unit by `delta`.
  void drag(engine::Vec2 delta) {
    KaploshotArena::DragUnit(Unit(), delta, [this] { step(); });
  }
  static bool Active(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }

  std::vector<std::string> adRequests;

 private:
  int listener_ = 0;
};

}  // namespace arena_test
