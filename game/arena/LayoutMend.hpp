#pragma once
// The mend of a random arena layout after its draws: when no player unit
// has a straight shot that reaches the goal mouth with a free run at the
// ball and a free way for the ball, the opponents in the way of the best
// such shot are moved aside, just far enough and within the pitch. The draws themselves, their
// number and their order stay as they were; only where units stand changes.

#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace KaploshotArena {

struct Placement {
  enum class Kind { Player, Ball, Opponent };
  Kind kind = Kind::Opponent;
  std::string name;
  engine::Vec2 at{0, 0};
  engine::Vec3 euler{0, 0, 0};
};

// What a straight shot can do: the sizes of the bodies and how far a run
// carries the ball.
struct LayoutSizes {
  float player = 0.6f, ball = 0.45f, opponent = 0.6f;  // radii
  float launch = 19.8f;                                // a unit's speed at full power
  float unitDrag = 0.7f;                               // speed a running unit loses per metre
  float transfer = 1.32f;   // the ball's speed per unit of the unit's, hit squarely
  float ballDrag = 0.7f;    // speed the ball loses per metre
  float brakeSpeed = 2.5f;  // below it the ball brakes with
  float brakeDrag = 2;      // this
};

// One line for each opponent moved: "OpponentUnit-4 from (..) to (..)".
// The goal is at the +x end, as in every random layout.
std::vector<std::string> MendRandomLayout(std::vector<Placement>& placements,
                                          const LayoutSizes& sizes);

}  // namespace KaploshotArena
