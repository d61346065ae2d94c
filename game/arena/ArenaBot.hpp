#pragma once
// Playing the arena through the game's own input, for the scenario runner
// and the `--autoplay arena N` bot: a drag is the pointer pressed on a player
// unit, moved and released, as a player would do it.

#include <functional>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace KaploshotArena {

using StepFrame = std::function<void()>;

// Drags the player unit by `delta` world units on the pitch and lets go.
// False when `unit` is not a player unit; throws std::runtime_error when
// there is no main camera to point through.
bool DragUnit(engine::GameObject& unit, engine::Vec2 delta, const StepFrame& stepFrame);

// The drag the bot would make now, on the screen (pixels, origin bottom
// left): pressed at `from` on a player unit, released at `to`. Nothing when
// the arena is not ready for a shot. For drivers of the real input (the
// browser tests' touches).
struct ScreenDrag {
  engine::Vec2 from, to;
  bool scores = false;
};
std::optional<ScreenDrag> PlanScreenDrag();

// Loads "Init", presses Play and, at every attempt, plays the shot the shot
// planner picks, until `levels` levels are won (exit status 0) or the match
// ends first (1). It logs each plan and, at the end, the levels won, the
// attempts made and the health left.
int PlayArena(const StepFrame& stepFrame, int levels);

}  // namespace KaploshotArena
