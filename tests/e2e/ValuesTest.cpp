// Comparing query values with the expected literal, and printing floats.
#include <gtest/gtest.h>

#include "app/runner/Values.hpp"

namespace homeday::runner {
namespace {

using nlohmann::json;

TEST(Values, MatchesWithinTheNumberTolerance) {
  // The default tolerance lies between the first two rows: a difference of 0.00009 matches and
  // 0.0002 does not. It applies to numbers only, so text must be identical, true is not 1 and null
  // is not 0. Arrays of different length never match.
  const std::vector<std::tuple<json, json, bool>> cases = {
      {1, 1.00009, true},
      {1, 1.0002, false},
      {json::array({1.f, 2.00005f, 3.f}), json::array({1, 2, 3}), true},
      {json::array({1, 2}), json::array({1, 2, 3}), false},
      {true, 1, false},
      {nullptr, 0, false},
      {"Time's up", "Time's up", true},
      {"Time's up ", "Time's up", false},
      {json{{"a", 0.30001}}, json{{"a", 0.3}}, true},
  };
  for (const auto& [value, expected, result] : cases)
    EXPECT_EQ(Matches(value, expected), result) << value << " vs " << expected;
}

TEST(Values, AGivenToleranceReachesIntoArraysAndObjects) {
  // Against 0.05, 0.469 is off by 0.031 and passes, while 0.44 is off by 0.06 and fails. Zero asks
  // for exact equality.
  const std::vector<std::tuple<json, json, double, bool>> cases = {
      {0.47, 0.5, 0.05, true},
      {0.44, 0.5, 0.05, false},
      {json::array({0, 0.469, 0}), json::array({0, 0.5, 0}), 0.05, true},
      {json{{"y", 0.4}}, json{{"y", 0.5}}, 0.05, false},
      {1, 1.00001, 0, false},
  };
  for (const auto& [value, expected, tolerance, result] : cases)
    EXPECT_EQ(Matches(value, expected, tolerance), result)
        << value << " vs " << expected << " within " << tolerance;
}

TEST(Values, SinglePrecisionNumbersPrintAsWritten) {
  // Widened to double, 0.1f would print as 0.10000000149011612.
  EXPECT_EQ(Stable(json(0.1f)).dump(), "0.1");
  EXPECT_EQ(Stable(json::array({2.5f, 1.f / 3.f})).dump(), "[2.5,0.33333334]");
  EXPECT_EQ(Stable(json(0.1)).dump(), "0.1");  // doubles that are not floats stay as they are
  EXPECT_EQ(Stable(json(1.0 / 3.0)).dump(), json(1.0 / 3.0).dump());
  // 181 frames of 1/60 s are 3.01666... s, rounded to six decimals.
  EXPECT_EQ(StableTime(1.0 / 60 * 181), 3.016667);
}

}  // namespace
}  // namespace homeday::runner
