#pragma once
// The built-in shapes a MeshRenderer draws, with the sizes the game's scenes
// were laid out for: a unit cube, a sphere of radius 0.5, capsule and
// cylinder 2 high with radius 0.5 along Y, a cone as high as the cylinder
// with its base (radius 0.5) at the bottom, a 10 x 10 plane facing +Y and a
// unit quad facing -Z. Each is built once and shared, the round ones at
// three levels of detail (0 finest) so small, far shapes cost few triangles.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Bounds.hpp"
#include "engine/core/Reflect.hpp"

namespace engine {

enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone };
inline constexpr int kPrimitiveCount = 7;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;  // v = 0 at the bottom of the picture
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  // Triangles are clockwise seen from the side their normal points to.
  std::vector<std::uint32_t> indices;
  Bounds bounds;
};

inline constexpr int kDetailLevels = 3;
const MeshData& PrimitiveMesh(Primitive p, int detail = 0);
const char* PrimitiveName(Primitive p);

template <>
struct Codec<Primitive> {
  static Json write(Primitive p, const DumpContext&) { return PrimitiveName(p); }
  static Primitive read(const Json& j, LoadContext&);
};

}  // namespace engine
