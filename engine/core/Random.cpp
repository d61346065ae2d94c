/*
 * Each draw takes raw 64-bit words from one shared engine, built on first use with a fixed seed,
 * so draws made before Seed() repeat too.
 */
#include "engine/core/Random.hpp"

namespace engine {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(0x486f6d65646179ull);
  return engine;
}

void Random::Seed(std::uint64_t seed) {
  Engine().seed(seed);
}

float Random::U() {
  // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
  const std::uint64_t bits = Engine()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / double((1u << 24) - 1));
}

float Random::R(float a, float b) {
  return a + (b - a) * U();
}

int Random::I(int a, int b) {
  if (b <= a) return a;
  // Widening before subtracting keeps the span from overflowing int: a = -2000000000, b =
  // 2000000000 gives 4000000000.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t x;
  do x = Engine()();
  while (x >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(x % span));
}

Vec3 Random::InsideUnitSphere() {
  // Points come from the enclosing cube and about 52% are kept, so a call uses a varying number of
  // draws.
  for (;;) {
    const Vec3 p(R(-1, 1), R(-1, 1), R(-1, 1));
    if (SqrMagnitude(p) <= 1.f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p(R(-1, 1), R(-1, 1));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace engine
