/*
 * Generates the built-in shapes and hands them out by primitive and detail level. Each shape
 * function feeds a builder with positions, outward normals and texture coordinates; the builder
 * derives the triangle winding from those normals and measures the bounds at the end. The whole
 * table is built on the first request and kept until the program ends, so callers can hold on to
 * the references they get.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Must follow the enum's order: PrimitiveMesh fills its table by position in this list but looks
// shapes up by enum value.
constexpr std::array<Primitive, kPrimitiveCount> kAll = {
    Primitive::Cube,  Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder,
    Primitive::Plane, Primitive::Quad,   Primitive::Cone};

class MeshBuilder {
 public:
  std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
    // Normalising here lets callers pass normals of any length but zero, such as the cone's (1,
    // 0.25).
    mesh_.vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }
  // Emits the triangle clockwise as seen from outside, whichever order the
  // caller listed its corners in.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh_.vertices;
    const Vec3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // In left-handed axes a cross product pointing outward means clockwise. The plane's cells are
    // listed so that it points to -Y against a +Y normal, so b and c are swapped. A triangle
    // without area, as at the cone's tip, gives 0 and stays as listed.
    const Vec3 outward = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(facing, outward) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The corners must run round the outline, in either direction; a to c is the shared diagonal.
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // A flat rectangle around `centre` spanned by `u` and `v` (half sizes).
  void face(Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    const auto a = vertex(centre - u - v, normal, {0, 0});
    const auto b = vertex(centre + u - v, normal, {1, 0});
    const auto c = vertex(centre + u + v, normal, {1, 1});
    const auto d = vertex(centre - u + v, normal, {0, 1});
    quad(a, b, c, d);
  }
  // A surface of revolution around Y: `profile(t)` gives (radius, y) and the
  // normal's (radial, y) parts for t from 0 (bottom) to 1 (top).
  template <class Profile>
  void lathe(int rings, int segments, Profile profile) {
    // Indices count from here, so a surface can be added after other vertices.
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
      const float t = float(r) / rings;
      const auto [radius, y, nr, ny] = profile(t);
      // The last column repeats the first one's position but has u = 1 instead of 0. Sharing those
      // vertices would squeeze the whole texture backwards into the final segment.
      for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * s / segments;
        const Vec3 dir(std::cos(a), 0, std::sin(a));
        vertex(dir * radius + Vec3(0, y, 0), dir * nr + Vec3(0, ny, 0), {float(s) / segments, t});
      }
    }
    // Vertices per ring. A sphere of 24 segments has 16 rings, so 17 rows of 25, or 425 vertices.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = first + r * row + s;
        quad(a, a + 1, a + 1 + row, a + row);
      }
  }
  void disc(float y, float radius, int segments, float ny) {
    // A cap gets its own vertices, even where they coincide with the side's, so the rim keeps a
    // hard edge in the lighting.
    const auto centre = vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * s / segments;
      vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) triangle(centre, first + s, first + s + 1);
  }
  MeshData finish() {
    // Starts inside out and far beyond the shapes' sizes, so the first vertex replaces both
    // corners. The bounds hold centre and half size: 0 and 0.5 on each axis for the cube.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh_.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh_.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    // Moves the mesh out, so a builder makes one mesh and is done.
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

// One profile sample; lathe unpacks it by position, so the field order matters.
struct Ring {
  float radius, y, nr, ny;
};

MeshData Cube() {
  MeshBuilder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.f, 1.f}) {
      // The remainder cycles the axes: for X the face spans Y and Z, for Z it spans X and Y.
      Vec3 n(0), u(0), v(0);
      n[axis] = sign;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      b.face(n * 0.5f, u, v, n);
    }
  return b.finish();
}

// Segments round the Y axis per detail level; the rings follow from them.
constexpr int kSegments[kDetailLevels] = {24, 12, 8};

MeshData Sphere(int segments) {
  MeshBuilder b;
  b.lathe(segments * 2 / 3, segments, [](float t) {
    // Runs from -90 degrees at the bottom pole to 90 at the top; t = 0.5 is the equator, with
    // radius 0.5.
    const float phi = glm::pi<float>() * (t - 0.5f);
    return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
  });
  return b.finish();
}

MeshData Capsule(int segments) {
  MeshBuilder b;
  // Two hemispheres of radius 0.5 joined by a straight part from -0.5 to 0.5.
  b.lathe(segments * 3 / 4, segments, [](float t) {
    // Each third of t covers one part. The detail levels give 18, 9 and 6 rings, multiples of
    // three, so a ring falls on each joint; other counts would cut the corners there.
    if (t < 1.f / 3) {
      const float phi = glm::half_pi<float>() * (t * 3 - 1);
      return Ring{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    }
    if (t > 2.f / 3) {
      const float phi = glm::half_pi<float>() * (t * 3 - 2);
      return Ring{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    }
    return Ring{0.5f, -0.5f + (t * 3 - 1), 1, 0};
  });
  return b.finish();
}

MeshData Cylinder(int segments) {
  MeshBuilder b;
  // One ring step is enough, since the side is straight.
  b.lathe(1, segments, [](float t) { return Ring{0.5f, -1 + 2 * t, 1, 0}; });
  b.disc(1, 0.5f, segments, 1);
  b.disc(-1, 0.5f, segments, -1);
  return b.finish();
}

MeshData Cone(int segments) {
  MeshBuilder b;
  // The side leans in by 0.5 over a height of 2, so its normal tilts up by a quarter.
  b.lathe(1, segments, [](float t) { return Ring{0.5f * (1 - t), -1 + 2 * t, 1, 0.25f}; });
  b.disc(-1, 0.5f, segments, -1);
  return b.finish();
}

MeshData Plane() {
  MeshBuilder b;
  // 10 x 10 cells, so lighting and textures tile like the scenes expect.
  constexpr int kCells = 10;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      b.vertex({x - 5.f, 0, z - 5.f}, {0, 1, 0}, {float(x) / kCells, float(z) / kCells});
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Rows hold 11 vertices, one more than the cells: 121 vertices and 200 triangles in all.
      const std::uint32_t a = z * (kCells + 1) + x;
      b.quad(a, a + 1, a + 1 + kCells + 1, a + kCells + 1);
    }
  return b.finish();
}

MeshData Quad() {
  MeshBuilder b;
  b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return b.finish();
}

MeshData Build(Primitive p, int detail) {
  // Expects detail from 0 to 2. Cube, plane and quad ignore it and come out the same at each
  // level.
  const int segments = kSegments[detail];
  switch (p) {
    case Primitive::Cube:
      return Cube();
    case Primitive::Sphere:
      return Sphere(segments);
    case Primitive::Capsule:
      return Capsule(segments);
    case Primitive::Cylinder:
      return Cylinder(segments);
    case Primitive::Plane:
      return Plane();
    case Primitive::Quad:
      return Quad();
    case Primitive::Cone:
      return Cone(segments);
  }
  return Cube();
}

}  // namespace

const MeshData& PrimitiveMesh(Primitive p, int detail) {
  using Levels = std::array<MeshData, kDetailLevels>;
  // A function-local static is initialised once, even if several threads make the first call
  // together.
  static const std::array<Levels, kAll.size()> meshes = [] {
    std::array<Levels, kAll.size()> out;
    for (std::size_t i = 0; i < kAll.size(); ++i)
      for (int d = 0; d < kDetailLevels; ++d) out[i][d] = Build(kAll[i], d);
    return out;
  }();
  // Out-of-range detail is clamped, so 5 gives the coarsest level, 2; the primitive itself is not
  // checked.
  return meshes[static_cast<std::size_t>(p)][std::clamp(detail, 0, kDetailLevels - 1)];
}

const char* PrimitiveName(Primitive p) {
  // Indexed by enum value, so a new primitive needs its name at the same place here.
  static constexpr const char* kNames[] = {"cube",  "sphere", "capsule", "cylinder",
                                           "plane", "quad",   "cone"};
  return kNames[static_cast<std::size_t>(p)];
}

Primitive Codec<Primitive>::read(const Json& j, LoadContext&) {
  if (j.is_string()) {
    // Names must match exactly, including case; unlike clear flags, numbers are not accepted.
    for (Primitive p : kAll)
      if (j.get<std::string>() == PrimitiveName(p)) return p;
  }
  detail::Expected(
      "a mesh: \"cube\", \"sphere\", \"capsule\", \"cylinder\", \"cone\", \"plane\" or "
      "\"quad\"",
      j);
}

}  // namespace engine
