#pragma once
// The primitive a collider stands for once its transform's scale is applied:
// what the physics world builds its Bullet shapes from, and what it compares
// to notice that a collider changed size.

#include <memory>

#include "engine/core/Math.hpp"

class btCollisionShape;

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

struct ScaledShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0, 0, 0};  // box
  float radius = 0;           // sphere, capsule
  float height = 0;           // capsule, end to end
  int direction = 1;          // capsule axis: 0 x, 1 y, 2 z
  Vec3 center{0, 0, 0};       // scaled offset in the collider's frame
  bool operator==(const ScaledShape&) const = default;
};

// Sizes below this are raised to it, so a collider scaled to nothing stays a
// valid shape.
inline constexpr float kMinShapeSize = 1e-4f;

std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& scaled);
// Gives a shape MakeShape built the sizes of `scaled`, in place; false when
// `scaled` needs another kind of Bullet shape (nothing is changed then).
bool ResizeShape(btCollisionShape& shape, const ScaledShape& scaled);

}  // namespace engine
