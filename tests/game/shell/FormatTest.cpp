/*
 * Pins the texts made from numbers: plain floats, loading percentages and digit-grouped amounts.
 */
#include <gtest/gtest.h>

#include "game/core/Format.hpp"
#include "game/core/LoadingPanel.hpp"

namespace {

TEST(FormatTest, FloatTextIsThePlainShortestText) {
  const std::pair<float, const char*> cases[] = {
      {0.f, "0"},    {100.f, "100"},   {12.5f, "12.5"},
      {0.1f, "0.1"}, {1e-5f, "1E-05"}, {5.f / 9.f * 100.f, "55.555557"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FloatText(value), text) << value;
}

TEST(FormatTest, ProgressLabelIsUnroundedPercent) {
  EXPECT_EQ(ProgressLabel(0.f), "0%");
  EXPECT_EQ(ProgressLabel(1.f), "100%");
  // The ratio is about 0.5556, and the label keeps its digits instead of rounding to 56%.
  EXPECT_EQ(ProgressLabel(0.5f / 0.9f), "55.555557%");
}

TEST(FormatTest, GroupedDigitsFollowsThePattern) {
  // Zero gives an empty text, not "0", and a minus sign stays in front of the grouped digits.
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {2500, "2,500"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {-1500, "-1,500"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(GroupedDigits(value), text) << value;
}

}  // namespace
