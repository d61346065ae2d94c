/*
 * Finds how far to move a rectangle by trying a finite list of candidate moves. ClearShift
 * collects them with MovesOut, first from the starting place and then from each place reached, and
 * scores every one by how many rectangles it still covers and then by its length. Nothing is kept
 * between calls.
 */
#include "kits/hud/ScreenClearance.hpp"

#include <limits>
#include <vector>

namespace kits {

namespace {

using engine::ScreenRect;
using engine::Vec2;

ScreenRect Moved(const ScreenRect& r, Vec2 by) {
  return {r.min + by, r.max + by};
}

// The gap widens `b` on all sides, and the comparisons are strict, so rectangles exactly `gap`
// apart do not overlap. SidesOut relies on this: with c.max.x = 100 and gap = 10 it puts the left
// edge at 110, and 110 < 110 is false.
bool Overlap(const ScreenRect& a, const ScreenRect& b, float gap) {
  return a.min.x < b.max.x + gap && b.min.x - gap < a.max.x && a.min.y < b.max.y + gap &&
         b.min.y - gap < a.max.y;
}

bool Inside(const ScreenRect& r, const ScreenRect& bounds) {
  return r.min.x >= bounds.min.x && r.min.y >= bounds.min.y && r.max.x <= bounds.max.x &&
         r.max.y <= bounds.max.y;
}

int Covered(const ScreenRect& r, std::span<const ScreenRect> keepOff, float gap) {
  int n = 0;
  for (const ScreenRect& c : keepOff) n += Overlap(r, c, gap) ? 1 : 0;
  return n;
}

// The four moves that take `r` just out of `c`, one per side.
void SidesOut(const ScreenRect& r, const ScreenRect& c, float gap, Vec2 from,
              std::vector<Vec2>& out) {
  out.push_back(from + Vec2(c.min.x - gap - r.max.x, 0));
  out.push_back(from + Vec2(c.max.x + gap - r.min.x, 0));
  out.push_back(from + Vec2(0, c.min.y - gap - r.max.y));
  out.push_back(from + Vec2(0, c.max.y + gap - r.min.y));
}

std::vector<Vec2> MovesOut(const ScreenRect& self, Vec2 from, std::span<const ScreenRect> keepOff,
                           float gap) {
  std::vector<Vec2> moves;
  const ScreenRect at = Moved(self, from);
  for (const ScreenRect& c : keepOff)
    if (Overlap(at, c, gap)) SidesOut(at, c, gap, from, moves);
  return moves;
}

}  // namespace

Vec2 ClearShift(const ScreenRect& self, std::span<const ScreenRect> keepOff,
                const ScreenRect& bounds, float gap) {
  if (Covered(self, keepOff, gap) == 0) return {0, 0};
  std::vector<Vec2> tries = MovesOut(self, {0, 0}, keepOff, gap);
  // Fixed before the loop, which appends to `tries`; otherwise second moves would be extended in
  // turn.
  const std::size_t firstRound = tries.size();
  for (std::size_t i = 0; i < firstRound; ++i) {
    const std::vector<Vec2> more = MovesOut(self, tries[i], keepOff, gap);
    tries.insert(tries.end(), more.begin(), more.end());
  }
  Vec2 best{0, 0};
  int bestCovered = Covered(self, keepOff, gap);
  float bestLength = std::numeric_limits<float>::max();
  for (const Vec2 move : tries) {
    const ScreenRect at = Moved(self, move);
    // When no candidate fits the bounds, the result stays zero.
    if (!Inside(at, bounds)) continue;
    const int covered = Covered(at, keepOff, gap);
    const float length = glm::length(move);
    // Coverage outranks length: 80 pixels covering nothing beats 20 pixels covering one.
    if (covered < bestCovered || (covered == bestCovered && length < bestLength)) {
      best = move;
      bestCovered = covered;
      bestLength = length;
    }
  }
  return best;
}

}  // namespace kits
