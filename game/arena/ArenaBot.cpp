/*
 * Plays arena levels by planning a shot on a copy of the layout and performing it as injected
 * pointer input. PlayArena loads the scene, presses Play and repeats attempts; each one waits for
 * stillness, plans, drags, then compares the result with the plan. Progress is read from the
 * static fields of GlobalGameManager, and game time moves on here through the caller's stepFrame,
 * so every wait is a loop of frames. PlanScreenDrag makes the same kind of plan for an outside
 * driver and injects nothing.
 */
#include "game/arena/ArenaBot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/arena/ArenaLayout.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/arena/MasterLevelManager.hpp"
#include "game/arena/ShotPlanner.hpp"
#include "game/arena/mouseFollow.hpp"
#include "game/arena/playerController.hpp"

namespace KaploshotArena {

namespace {

// With a delta of (3, 0) the pointer stops at 0.5, 1.0 and so on up to exactly 3.0.
constexpr int kDragSteps = 6;
// 1800 frames, counted afresh by each WaitFor call rather than over a whole attempt.
constexpr long long kFramesPerAttempt = 60 * 30;  // a stuck attempt ends the bot

engine::Vec2 ScreenPoint(const engine::Camera& cam, engine::Vec2 world) {
  const engine::Vec3 s = cam.WorldToScreenPoint({world.x, world.y, -0.5f});
  return {s.x, s.y};
}

engine::Vec2 Planar(const engine::GameObject& object) {
  const engine::Vec3 p = object.transform().position();
  return {p.x, p.y};
}

// Tests the condition before each frame, so one that already holds costs no frame. The test after
// the loop counts the effect of the last frame; false means the limit ran out.
bool WaitFor(const std::function<bool()>& condition, const StepFrame& stepFrame) {
  for (long long i = 0; i < kFramesPerAttempt; ++i) {
    if (condition()) return true;
    stepFrame();
  }
  return condition();
}

// Units and ball grow in after they are created, and units that start too
// close push each other apart: a plan is made once nothing moves or grows.
struct Still {
  // Position and scale of each object in turn, compared exactly. An object that appears or goes
  // changes the length, so that counts as movement too.
  std::vector<engine::Vec3> poses;
  bool operator==(const Still&) const = default;
};

Still Snapshot() {
  Still s;
  for (const char* tag : {"ball", "Player", "Opponent"})
    for (const engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
      s.poses.push_back(go->transform().position());
      s.poses.push_back(go->transform().lossyScale());
    }
  return s;
}

bool WaitUntilStill(const StepFrame& stepFrame) {
  Still before = Snapshot();
  // Without this frame the first test would compare two snapshots of the same moment and report
  // stillness at once.
  stepFrame();
  return WaitFor(
      [&] {
        Still now = Snapshot();
        const bool still = now == before;
        // Moves the reference on at every test, so neighbouring frames are compared, not the
        // current frame with the first.
        before = std::move(now);
        return still;
      },
      stepFrame);
}

std::string Text(engine::Vec2 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.3f, %.3f)", v.x + 0.f, v.y + 0.f);  // no "-0.000"
  return text;
}

std::string Describe(const Plan& plan, const std::string& unit) {
  std::string line = unit + " pulled back by " + Text(plan.shot.drag) + ": ";
  line += plan.scores() ? "scores after " + std::to_string(plan.outcome.steps) + " steps, " +
                              std::to_string(plan.robustness) + " of " +
                              std::to_string(kNeighbourAims) + " nearby aims score too"
                        : "no winning shot, the ball comes within " +
                              std::to_string(plan.outcome.closestToGoal) + " of the goal";
  return line + " (" + std::to_string(plan.simulated) + " shots tried)";
}

// The pointer is placed on the screen point over `unit + drag`, and the
// pointer marker finds its way back from there to the pitch.
engine::Vec2 DragThroughThePointer(engine::Vec2 unit, engine::Vec2 drag) {
  // With no camera there is no screen to go through, so the drag is passed on unchanged.
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return drag;
  const engine::Vec2 screen = ScreenPoint(*cam, unit + drag);
  const engine::Vec3 marker =
      cam->ScreenToWorldPoint({screen.x, screen.y, mouseFollow::kPointerDepth});
  return engine::Vec2(marker.x, marker.y) - unit;
}

bool Playable() {
  return GlobalGameManager::gameIsStarted && playerController::canShoot &&
         !GlobalGameManager::goalHappened && engine::GameObject::FindWithTag("ball") &&
         engine::GameObject::FindWithTag("Player");
}

}  // namespace

std::optional<ScreenDrag> PlanScreenDrag() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || !Playable()) return std::nullopt;
  std::vector<engine::GameObject*> objects;
  PlannerSettings settings;
  settings.input = DragThroughThePointer;
  const Plan plan = PlanShot(ReadArenaLayout(&objects), settings);
  // A negative unit means the plan found nothing to shoot; it must be ruled out before it is used
  // as an index below.
  if (plan.shot.unit < 0) return std::nullopt;
  const engine::Vec2 unit = Planar(*objects[static_cast<std::size_t>(plan.shot.unit)]);
  return ScreenDrag{ScreenPoint(*cam, unit), ScreenPoint(*cam, unit + plan.shot.drag),
                    plan.scores()};
}

bool DragUnit(engine::GameObject& unit, engine::Vec2 delta, const StepFrame& stepFrame) {
  if (!unit.GetComponent<playerController>()) return false;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) throw std::runtime_error("drag: the scene has no main camera to point through");
  const engine::Vec2 from = Planar(unit);
  // The pointer is placed before the press, so the press lands on the unit when the next frame
  // reads the input.
  engine::InputInjector::PointerMove(ScreenPoint(*cam, from));
  engine::InputInjector::PointerDown(0);
  stepFrame();
  for (int k = 1; k <= kDragSteps; ++k) {
    // Each point is measured from the starting position, so the path stays the same even if the
    // unit moves during the drag.
    engine::InputInjector::PointerMove(
        ScreenPoint(*cam, from + delta * (static_cast<float>(k) / kDragSteps)));
    stepFrame();
  }
  stepFrame();  // the pointer marker and the drag both see the final point
  engine::InputInjector::PointerUp(0);
  stepFrame();
  return true;
}

namespace {

// Fixed steps from the release to the goal; 0 when the attempt ended without one.
int StepsToGoal(int health, const StepFrame& stepFrame) {
  // Held by reference, so the reading after the wait sees the current clock, while `released`
  // keeps the earlier value. DragUnit has already run the release frame by then.
  const engine::TimeState& time = engine::World::current().time();
  const double released = time.fixedTime;
  WaitFor(
      [=] { return GlobalGameManager::goalHappened || GlobalGameManager::playerHealth != health; },
      stepFrame);
  if (!GlobalGameManager::goalHappened) return 0;
  // Rounded because the times are floating point: 0.5 seconds at a fixed step of 0.02 gives 25.
  return static_cast<int>(std::lround((time.fixedTime - released) / time.fixedDeltaTime));
}

// The match should do what the plan said, to the step; a warning when it did not.
void CompareWithPlan(const Plan& plan, int goalStep, int level) {
  // A plan of 40 steps accepts a goal at 39, 40 or 41; a plan without a goal accepts only 0.
  const bool asPlanned =
      plan.scores() ? std::abs(goalStep - plan.outcome.steps) <= 1 : goalStep == 0;
  if (asPlanned) return;
  const std::string said =
      plan.scores() ? "a goal after " + std::to_string(plan.outcome.steps) + " steps" : "no goal";
  const std::string did =
      goalStep > 0 ? "scored after " + std::to_string(goalStep) + " steps" : "missed";
  engine::Log::Warning("arena bot: the plan said " + said + ", the match " + did + " at level " +
                       std::to_string(level));
}

// One attempt: the plan once nothing moves, the drag, and the attempt's end
// (the next level built, a health point lost, or the match over). False when
// there is nothing to shoot.
bool PlayAttempt(const StepFrame& stepFrame) {
  if (!WaitUntilStill(stepFrame)) return false;
  std::vector<engine::GameObject*> objects;
  PlannerSettings settings;
  settings.input = DragThroughThePointer;
  const Plan plan = PlanShot(ReadArenaLayout(&objects), settings);
  // Taken before the drag, as the end of the attempt is recognised by a change from these values.
  const int level = GlobalGameManager::level, health = GlobalGameManager::playerHealth;
  if (plan.shot.unit < 0) {
    engine::Log::Error("arena bot: no player unit or ball to shoot at level " +
                       std::to_string(level));
    return false;
  }
  // ReadArenaLayout fills `objects` in step with the layout's bodies, so the planner's body index
  // also finds the scene object.
  engine::GameObject& unit = *objects[static_cast<std::size_t>(plan.shot.unit)];
  engine::Log::Info("arena bot: level " + std::to_string(level) + ", " + Describe(plan, unit.name));
  DragUnit(unit, plan.shot.drag, stepFrame);
  CompareWithPlan(plan, StepsToGoal(health, stepFrame), level);
  // A goal ends the wait in StepsToGoal before the next level is counted, so this second wait is
  // needed. After a lost health point the condition already holds and no more frames are run.
  return WaitFor(
      [=] {
        return GlobalGameManager::level != level || GlobalGameManager::playerHealth != health ||
               GlobalGameManager::gameIsFinished;
      },
      stepFrame);
}

}  // namespace

int PlayArena(const StepFrame& stepFrame, int levels) {
  engine::SceneManager::get().LoadSceneNow("Init");
  const auto inGame = [] {
    // Both are needed: the manager must exist before its Play button can be pressed below.
    return engine::SceneManager::get().GetActiveScene().name() == "Game" &&
           GlobalGameManager::instance;
  };
  if (!WaitFor(inGame, stepFrame)) {
    engine::Log::Error("arena bot: the arena scene \"Game\" did not load");
    return 1;
  }
  GlobalGameManager::instance->ClickOnPlayButton();
  int attempts = 0;
  // `level` is the one being played, so with `levels` at 3 the loop ends when it reaches 4, which
  // makes 3 levels won.
  while (GlobalGameManager::level <= levels) {
    if (!WaitFor([] { return Playable() || GlobalGameManager::gameIsFinished; }, stepFrame)) {
      engine::Log::Error("arena bot: no shot became possible at level " +
                         std::to_string(GlobalGameManager::level));
      return 1;
    }
    // A finished match also ends the wait above, so it is told apart here before an attempt is
    // counted. The result then depends on the levels won so far.
    if (GlobalGameManager::gameIsFinished) break;
    ++attempts;
    if (!PlayAttempt(stepFrame)) return 1;
  }
  const int won = GlobalGameManager::level - 1;
  engine::Log::Info("arena bot: " + std::to_string(won) + " of " + std::to_string(levels) +
                    " levels won in " + std::to_string(attempts) + " attempts, health " +
                    std::to_string(GlobalGameManager::playerHealth));
  return won >= levels ? 0 : 1;
}

}  // namespace KaploshotArena
