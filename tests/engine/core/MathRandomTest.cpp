/*
 * Checks the interpolation helpers against hand-worked values and the random draws against their
 * bounds. The generator is static state, so each run of draws starts from a fixed seed, and
 * seeding with the same number again must replay the same mixed sequence of draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"

namespace engine {
namespace {

TEST(Math, MoveTowardsAndSmoothStep) {
  EXPECT_EQ(MoveTowards(Vec3(0), Vec3(10, 0, 0), 3.f), Vec3(3, 0, 0));
  EXPECT_EQ(MoveTowards(Vec3(0), Vec3(1, 0, 0), 3.f), Vec3(1, 0, 0)) << "never overshoots";
  EXPECT_FLOAT_EQ(SmoothStep(2.f, 4.f, 0.5f), 3.f);
  // The eased weight is t * t * (3 - 2t), so 0.0625 * 2.5 = 0.15625 of the span of 2.
  EXPECT_FLOAT_EQ(SmoothStep(2.f, 4.f, 0.25f), 2.f + 2.f * 0.15625f);
  EXPECT_FLOAT_EQ(SmoothStep(2.f, 4.f, 7.f), 4.f) << "t is clamped";
}

TEST(RandomDraws, BoundsOrderAndRepeatability) {
  Random::Seed(7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float u = Random::U();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
    // The bounds are given in descending order on purpose; the draw must still fall between them.
    const float r = Random::R(5.f, -5.f);
    ASSERT_GE(r, -5.f);
    ASSERT_LE(r, 5.f);
    const int k = Random::I(-2, 3);
    ASSERT_GE(k, -2);
    ASSERT_LT(k, 3) << "upper bound excluded";
    ASSERT_LE(SqrMagnitude(Random::InsideUnitSphere()), 1.f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(Random::I(4, 4), 4);

  Random::Seed(42);
  const float a = Random::U();
  const int b = Random::I(0, 1000);
  Random::Seed(42);
  EXPECT_EQ(Random::U(), a);
  EXPECT_EQ(Random::I(0, 1000), b);
}

}  // namespace
}  // namespace engine
