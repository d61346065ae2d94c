#include <gtest/gtest.h>

#include "app/windowed/FrameStats.hpp"

namespace homeday {
namespace {

// Half a second of frames drawing `draws` with `fragments` per pixel.
void HalfSecond(FrameStats& stats, int draws, std::optional<double> fragments) {
  for (int i = 0; i < 30; ++i) {
    stats.addDrawing(draws, fragments);
    stats.add(1.0 / 60, 0.004);
  }
}

// The drawing line is the mean of the second it sums up, and starts afresh
// with the next; without a sample count it gives the draws alone.
TEST(FrameStatsTest, TheDrawingLineAveragesEachSecondAlone) {
  FrameStats stats;
  HalfSecond(stats, 4, 1.0);
  for (int i = 0; i < 29; ++i) {
    stats.addDrawing(2, 2.0);
    EXPECT_FALSE(stats.add(1.0 / 60, 0.004));
  }
  stats.addDrawing(2, 2.0);
  const auto summary = stats.add(1.0 / 60 + 1e-9, 0.004);
  ASSERT_TRUE(summary);
  EXPECT_EQ(*summary, "60.0 fps, 4.00 ms per frame, 4.00 ms at worst");
  EXPECT_EQ(stats.drawing(), "3.0 draws, 1.50 fragments per pixel");

  HalfSecond(stats, 7, std::nullopt);
  HalfSecond(stats, 7, std::nullopt);
  stats.add(1e-6, 0.004);
  EXPECT_EQ(stats.drawing(), "7.0 draws") << "no fragment count: the draws alone";
}

}  // namespace
}  // namespace homeday
