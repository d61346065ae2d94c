#pragma once
// Comparing and printing query values.

#include <nlohmann/json.hpp>

namespace homeday::runner {

// Numbers within `tolerance` of each other are equal; arrays and objects
// compare element by element; otherwise JSON equality (so 1 and true differ).
inline constexpr double kDefaultTolerance = 1e-4;
bool Matches(const nlohmann::json& value, const nlohmann::json& expected,
             double tolerance = kDefaultTolerance);

// Single-precision numbers read back as doubles print with float noise
// (0.1f -> 0.10000000149011612); these are written as the float they are.
nlohmann::json Stable(const nlohmann::json& value);

// Game time on the transcript, to the microsecond.
double StableTime(double seconds);

}  // namespace homeday::runner
