#pragma once
// What the runner gets from the game rather than the engine: movers for
// figures, cars and arena units, and the arena bot. The game's kits hand
// them in; a line that needs a missing one fails with a clear message.

#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace homeday::runner {

// A request to move something through the game's own input.
struct MoveRequest {
  engine::GameObject* object = nullptr;       // drag: the unit to drag
  const engine::Transform* target = nullptr;  // walk, drive: where to go
  engine::Vec2 delta{0, 0};                   // drag: world units
  std::function<void()> stepFrame;            // advances the game one frame
};
// Moves and returns true, or returns false when the scene has nothing this
// mover can move (the next mover of the same kind is tried).
using Mover = std::function<bool(const MoveRequest&)>;

struct Capabilities {
  std::vector<Mover> walkers, drivers, draggers;
  // `--autoplay arena N`: plays N arena levels; returns the exit status.
  std::function<int(const std::function<void()>& stepFrame, int levels)> arenaBot;
  // `--arena-check FROM TO --seeds K`: prints the table; returns the exit status.
  std::function<int(int from, int to, int seeds, std::ostream& out)> arenaCheck;
};

}  // namespace homeday::runner
