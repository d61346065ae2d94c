#pragma once
// Plays one shot on a scratch copy of an arena layout: a physics world of
// its own, built afresh for every shot with the match's settings (fixed
// step, gravity, how materials combine, sleeping, the drag rule applied
// after each step) and the rules the arena's components add to it (the
// ball's brake once a unit has touched it and it runs slow, a one-up that
// goes when a player unit touches it). Nothing of the running game is
// touched, and the same layout and shot always give the same outcome.

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/arena/ArenaLayout.hpp"

namespace KaploshotArena {

// A drag of player unit `unit` (an index into the layout's bodies) by `drag`
// world units from its centre, then the release: the unit is sent the other way.
struct Shot {
  int unit = -1;
  engine::Vec2 drag{0, 0};
};

struct ShotOutcome {
  bool goal = false;
  int steps = 0;              // fixed steps played: to the goal, or all of them
  float closestToGoal = 1e9;  // nearest the ball came to the middle of the goal
};

class ShotSimulator {
 public:
  // `stepLimit`: the fixed steps a shot has to score in.
  ShotSimulator(const ArenaLayout& layout, int stepLimit);
  ~ShotSimulator();
  ShotSimulator(const ShotSimulator&) = delete;
  ShotSimulator& operator=(const ShotSimulator&) = delete;

  ShotOutcome run(const Shot& shot) const;
  // The ball's position after every step of the shot, for tests and tools.
  std::vector<engine::Vec2> trace(const Shot& shot) const;

  const ArenaLayout& layout() const { return layout_; }

 private:
  struct Shapes;
  struct Scratch;
  ShotOutcome play(const Shot& shot, std::vector<engine::Vec2>* ballPath) const;

  ArenaLayout layout_;
  int stepLimit_;
  std::unique_ptr<Shapes> shapes_;
};

// The fixed steps in `seconds` of the layout's step, less a margin for the
// frames in which the timeout and the physics step fall differently.
int StepsWithin(const ArenaLayout& layout, float seconds);

}  // namespace KaploshotArena
