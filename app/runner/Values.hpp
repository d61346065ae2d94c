#pragma once
// Comparing and printing query values.

#include <nlohmann/json.hpp>

namespace homeday::runner {

// Numbers within 1e-4 of each other are equal; arrays and objects compare
// element by element; otherwise JSON equality (so 1 and true differ).
bool Matches(const nlohmann::json& value, const nlohmann::json& expected);

// Single-precision numbers read back as doubles print with float noise
// (0.1f -> 0.10000000149011612); these are written as the float they are.
nlohmann::json Stable(const nlohmann::json& value);

// Game time on the transcript, to the microsecond.
double StableTime(double seconds);

}  // namespace homeday::runner
