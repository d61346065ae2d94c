#pragma once
// Playing the arena through the game's own input, for the scenario runner
// and the `--autoplay arena N` bot: a drag is the pointer pressed on a player
// unit, moved and released, as a player would do it.

#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace KaploshotArena {

using StepFrame = std::function<void()>;

// Drags the player unit by `delta` world units on the pitch and lets go.
// False when `unit` is not a player unit; throws std::runtime_error when
// there is no main camera to point through.
bool DragUnit(engine::GameObject& unit, engine::Vec2 delta, const StepFrame& stepFrame);

// The drag that sends a unit at `unit` towards the point behind `ball` on
// the line from `goal` through the ball, at full power.
engine::Vec2 AimDrag(engine::Vec2 unit, engine::Vec2 ball, engine::Vec2 goal, float contactRadius);

// Loads "Init", presses Play and shoots at every attempt until `levels`
// levels are won (exit status 0) or the match ends first (1).
int PlayArena(const StepFrame& stepFrame, int levels);

}  // namespace KaploshotArena
