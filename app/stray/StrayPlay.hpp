#pragma once
// One play of a family level by a player who strays: between the steps of
// the level's story chain it walks into other triggers, zones and items, to
// the places of steps still to come, back to the car, pauses and holds keys
// behind the pause panel, and lets the clock run low before the last step;
// then it finishes the level along the chain. It walks, drives and taps
// through the game's own input, as the family bots do, and notes every
// check that fails.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/runner/Capabilities.hpp"
#include "app/stray/WalkPlanner.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/family/FamilyLevels.hpp"

class StoryChain;
namespace kits {
class ThirdPersonController;
}

namespace homeday::stray {

// What the plays of one level found.
struct Tally {
  int plays = 0;
  int earlyCompletions = 0;  // the level completed before its last step
  int noWayForward = 0;      // a step could not be made, or time ran out first
  int badPayments = 0;       // plays that did not pay exactly one +500
  int movedWhilePaused =
      0;                    // a figure or the car moved, or a control acted, behind the pause panel
  int timeUpAfterLast = 0;  // time ran out after the last step
  int finished = 0;         // plays that reached the complete panel
  std::vector<std::string> violations;  // "seed S, level L, step K (name): what"
};

class StrayPlay {
 public:
  StrayPlay(int level, unsigned seed, const runner::Capabilities& caps, Tally& tally);
  void Run();

 private:
  struct Abort {};  // the play cannot go on; the reason is already noted
  struct Walk {
    engine::Ref<engine::GameObject> who;
    kits::ThirdPersonController* mover;
    const engine::GameObject* trigger;
    int due;     // the chain step due when the walk began
    int frames;  // left before the walk gives up
  };
  enum class Leg { Walked, Arrived, Failed };

  void start();
  void performStep(int k);
  void finish();
  void wander(int k);

  // Acting as a player.
  bool walkInto(engine::GameObject& target, float seconds);
  bool walkTo(engine::Vec3 goal, const engine::GameObject* trigger, float seconds);
  Leg walkLeg(Walk& walk, engine::Vec3 point);
  bool tap(const char* name);
  void drive(const engine::Transform& target);
  void backUp(int attempt);
  void enter(int k, engine::GameObject& target);
  void press(int k, engine::GameObject& zone);
  void park(int k, engine::GameObject& bay);
  void hold(int k, engine::GameObject& button);
  void tapSteps(int k, engine::GameObject& button);
  void pauseAndPress();
  void lowClock(int k);

  // Watching.
  void frame();
  void waitSeconds(float seconds);
  template <class Pred>
  bool waitUntil(Pred pred, float seconds);
  void waitForStep(int k, float seconds, const char* what);
  bool happened(int k) const;
  int lastStep() const;
  bool controllable() const;
  bool drivable() const;
  float timeLeft() const;
  bool strayAllowed(float cost) const;
  engine::GameObject* walker() const;
  [[noreturn]] void stuck(int k, const std::string& what);
  void note(int& counter, int k, const std::string& what);
  std::string stepName(int k) const;

  int level_;
  unsigned seed_;
  const runner::Capabilities& caps_;
  Tally& tally_;
  std::mt19937 rng_;
  StoryChain* chain_ = nullptr;
  std::optional<WalkPlanner> planner_;
  int plannedAt_ = -1;  // the chain step the planner's legs were tested at
  int step_ = 0;        // the step the player is on
  bool lastDone_ = false;
  int coins_ = 0;
  int payments_ = 0;
  bool earlyNoted_ = false, timeUpNoted_ = false;
};

}  // namespace homeday::stray
