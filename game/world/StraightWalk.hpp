#pragma once
// The walk of the scripted figures: no path-finding, one straight line to
// one target, a fixed step per frame.

#include "engine/core/GameObject.hpp"

namespace world {

// Turns `figure` to face `target`, sets its animator's "Walk" and moves it
// towards the target by at most `step`. Nothing moves while the game is
// paused (time scale 0): the step is per frame, not per second, so it would
// otherwise go on behind the pause panel.
void WalkStraightTo(engine::GameObject& figure, const engine::GameObject& target, float step);

}  // namespace world
