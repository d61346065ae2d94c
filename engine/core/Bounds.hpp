#pragma once
// An axis-aligned box in world space (what a renderer covers).

#include "engine/core/Math.hpp"

namespace engine {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half the size
  Vec3 size() const { return extents * 2.f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool Contains(Vec3 p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // The box around this one after `m` moved, turned and scaled it.
  Bounds Transformed(const Mat4& m) const {
    const Vec3 c(m * Vec4(center, 1));
    const glm::mat3 a = glm::mat3(m);
    Vec3 e(0);
    for (int col = 0; col < 3; ++col) e += glm::abs(a[col]) * extents[col];
    return {c, e};
  }
};

}  // namespace engine
