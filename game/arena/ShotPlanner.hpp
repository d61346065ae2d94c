#pragma once
// Chooses a shot for an arena layout by trying candidates on the shot
// simulator: for every player unit, runs at the ball that send it straight
// at the goal or off the side walls into it (at full and at lesser power),
// then, when none of those scores, a sweep of every direction, which finds
// a unit banked off a wall or pushed through an opponent into the ball. A
// winning shot is kept when slightly different aims score too, so the shot
// still scores when the match's numbers differ from the plan's in the last
// digits.

#include <functional>

#include "engine/core/Math.hpp"
#include "game/arena/ArenaLayout.hpp"
#include "game/arena/ShotSimulator.hpp"

namespace KaploshotArena {

// A winning aim is tried turned this many ways by a fraction of a degree.
inline constexpr int kNeighbourAims = 4;

// How the game's input delivers a drag of a unit at `unit`: the pull its
// controller will see for the one intended.
using DragInput = std::function<engine::Vec2(engine::Vec2 unit, engine::Vec2 drag)>;

struct PlannerSettings {
  float seconds = 4.9f;           // a shot must score this soon after its release
  int budget = 400;               // most shots simulated for one plan
  int robustAt = kNeighbourAims;  // neighbouring aims that must score too for an early stop
  int patience = 80;              // shots after which any winning shot found will do
  bool firstGoal = false;         // stop at the first shot that scores (the solvability check)
  DragInput input;                // none: the drag arrives as intended
};

struct Plan {
  Shot shot;  // the drag to make
  ShotOutcome outcome;
  int robustness = 0;  // of the neighbouring aims tried, how many score
  int simulated = 0;   // shots simulated to find it
  bool scores() const { return outcome.goal; }
};

// The best shot found: a winning one, the steadiest of those tried, or
// else the one that brought the ball nearest the goal. `shot.unit` is -1
// when the layout has no ball or no player unit.
Plan PlanShot(const ArenaLayout& layout, const PlannerSettings& settings = {});

}  // namespace KaploshotArena
