#include "game/arena/ArenaBot.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/arena/MasterLevelManager.hpp"
#include "game/arena/playerController.hpp"

namespace KaploshotArena {

namespace {

constexpr int kDragSteps = 6;
constexpr float kFullDrag = 3;                    // the drag that gives the most power
constexpr long long kFramesPerAttempt = 60 * 30;  // a stuck attempt ends the bot

engine::Vec2 ScreenPoint(const engine::Camera& cam, engine::Vec2 world) {
  const engine::Vec3 s = cam.WorldToScreenPoint({world.x, world.y, -0.5f});
  return {s.x, s.y};
}

engine::Vec2 Planar(const engine::GameObject& object) {
  const engine::Vec3 p = object.transform().position();
  return {p.x, p.y};
}

float Radius(const engine::GameObject& object) {
  const auto* c = object.GetComponent<engine::SphereCollider>();
  if (!c) return 0.5f;
  const engine::Vec3 s = object.transform().lossyScale();
  return c->radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

bool WaitFor(const std::function<bool()>& condition, const StepFrame& stepFrame) {
  for (long long i = 0; i < kFramesPerAttempt; ++i) {
    if (condition()) return true;
    stepFrame();
  }
  return condition();
}

// The goal is where the generator put the goal light.
engine::Vec2 GoalPoint() {
  const MasterLevelManager* generator = MasterLevelManager::GetInstance();
  const float x = generator && generator->goalLightHelper
                      ? generator->goalLightHelper->transform().position().x
                      : 14.f;
  return {x + (x >= 0 ? 1.f : -1.f), 0};
}

struct Shot {
  engine::GameObject* unit = nullptr;
  engine::Vec2 drag{0, 0};
  float bend = 10;  // how far the unit's path turns from the ball's way to the goal
};

// The unit whose run at the ball lines up best with the way to the goal.
Shot ChooseShot(const engine::GameObject& ball) {
  const engine::Vec2 b = Planar(ball), goal = GoalPoint();
  Shot best;
  for (engine::GameObject* unit : engine::GameObject::FindGameObjectsWithTag("Player")) {
    if (!unit->GetComponent<playerController>()) continue;
    const engine::Vec2 drag = AimDrag(Planar(*unit), b, goal, Radius(*unit) + Radius(ball));
    const float bend = 1 - glm::dot(glm::normalize(-drag), glm::normalize(goal - b));
    if (bend < best.bend) best = {unit, drag, bend};
  }
  return best;
}

bool Playable() {
  return GlobalGameManager::gameIsStarted && playerController::canShoot &&
         !GlobalGameManager::goalHappened && engine::GameObject::FindWithTag("ball") &&
         engine::GameObject::FindWithTag("Player");
}

}  // namespace

bool DragUnit(engine::GameObject& unit, engine::Vec2 delta, const StepFrame& stepFrame) {
  if (!unit.GetComponent<playerController>()) return false;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) throw std::runtime_error("drag: the scene has no main camera to point through");
  const engine::Vec2 from = Planar(unit);
  engine::InputInjector::PointerMove(ScreenPoint(*cam, from));
  engine::InputInjector::PointerDown(0);
  stepFrame();
  for (int k = 1; k <= kDragSteps; ++k) {
    engine::InputInjector::PointerMove(
        ScreenPoint(*cam, from + delta * (static_cast<float>(k) / kDragSteps)));
    stepFrame();
  }
  stepFrame();  // the pointer marker and the drag both see the final point
  engine::InputInjector::PointerUp(0);
  stepFrame();
  return true;
}

engine::Vec2 AimDrag(engine::Vec2 unit, engine::Vec2 ball, engine::Vec2 goal, float contactRadius) {
  const engine::Vec2 toGoal = goal - ball;
  const float length = glm::length(toGoal);
  const engine::Vec2 way = length > 1e-6f ? toGoal / length : engine::Vec2(1, 0);
  const engine::Vec2 run = ball - way * contactRadius - unit;
  const float runLength = glm::length(run);
  if (runLength < 1e-6f) return -way * kFullDrag;
  return -run / runLength * kFullDrag;  // pulled back, away from where it goes
}

int PlayArena(const StepFrame& stepFrame, int levels) {
  engine::SceneManager::get().LoadSceneNow("Init");
  const auto inGame = [] {
    return engine::SceneManager::get().GetActiveScene().name() == "Game" &&
           GlobalGameManager::instance;
  };
  if (!WaitFor(inGame, stepFrame)) {
    engine::Log::Error("arena bot: the arena scene \"Game\" did not load");
    return 1;
  }
  GlobalGameManager::instance->ClickOnPlayButton();
  while (GlobalGameManager::level <= levels) {
    if (!WaitFor([] { return Playable() || GlobalGameManager::gameIsFinished; }, stepFrame)) {
      engine::Log::Error("arena bot: no shot became possible at level " +
                         std::to_string(GlobalGameManager::level));
      return 1;
    }
    if (GlobalGameManager::gameIsFinished) break;
    const Shot shot = ChooseShot(*engine::GameObject::FindWithTag("ball"));
    if (!shot.unit) return 1;
    engine::Log::Info("arena bot: level " + std::to_string(GlobalGameManager::level) + ", " +
                      shot.unit->name + " pulled back by (" + std::to_string(shot.drag.x) + ", " +
                      std::to_string(shot.drag.y) + ")");
    const int level = GlobalGameManager::level, health = GlobalGameManager::playerHealth;
    DragUnit(*shot.unit, shot.drag, stepFrame);
    // The attempt ends with a goal counted, a health point lost, or the match.
    WaitFor(
        [=] {
          return GlobalGameManager::level != level || GlobalGameManager::playerHealth != health ||
                 GlobalGameManager::gameIsFinished;
        },
        stepFrame);
  }
  const int won = GlobalGameManager::level - 1;
  engine::Log::Info("arena bot: " + std::to_string(won) + " of " + std::to_string(levels) +
                    " levels won, health " + std::to_string(GlobalGameManager::playerHealth));
  return won >= levels ? 0 : 1;
}

}  // namespace KaploshotArena
