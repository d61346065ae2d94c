#pragma once
#include "engine/core/Math.hpp"

namespace engine {

// An axis-aligned rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
