#pragma once
// Keeping a HUD marker off the on-screen controls: the smallest move that
// takes a rectangle clear of every rectangle it must not cover, staying on
// the screen.

#include <span>

#include "engine/ui/ScreenRect.hpp"

namespace kits {

// How far to move `self` so it overlaps none of `keepOff` (with `gap` pixels
// between) and stays inside `bounds`: zero when it is clear already. Moves
// are tried out of each control it covers, one side at a time and then a
// second one from there (a corner between two controls); when nothing on the
// screen is clear, the shortest move that leaves the fewest controls covered.
engine::Vec2 ClearShift(const engine::ScreenRect& self, std::span<const engine::ScreenRect> keepOff,
                        const engine::ScreenRect& bounds, float gap);

}  // namespace kits
