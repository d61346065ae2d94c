#pragma once
// The one random generator the whole game shares. Seeded from --seed so a
// headless run repeats exactly; the draws are computed here rather than with
// <random>'s distributions, whose results differ between standard libraries.

#include <cstdint>
#include <random>

#include "engine/core/Math.hpp"

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // U: uniform float in [0, 1], both ends included.
  static float U();
  // R(a, b): uniform float between a and b, both ends included, either order.
  static float R(float a, float b);
  // I(a, b): uniform integer in [a, b), upper bound excluded; a when b <= a.
  static int I(int a, int b);
  // Uniform point inside the unit sphere.
  static Vec3 InsideUnitSphere();
  static Vec2 InsideUnitCircle();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace engine
