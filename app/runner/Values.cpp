/*
 * Compares query results with expected values by recursion through arrays and objects, and
 * shortens numbers for printing.
 */
#include "app/runner/Values.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace homeday::runner {

bool Matches(const nlohmann::json& value, const nlohmann::json& expected, double tolerance) {
  // Both sides are compared as doubles, so 1 and 1.0 match; NaN matches nothing, itself included.
  if (value.is_number() && expected.is_number())
    return std::abs(value.get<double>() - expected.get<double>()) <= tolerance;
  if (value.is_array() && expected.is_array()) {
    if (value.size() != expected.size()) return false;
    for (std::size_t i = 0; i < value.size(); ++i)
      if (!Matches(value[i], expected[i], tolerance)) return false;
    return true;
  }
  if (value.is_object() && expected.is_object()) {
    if (value.size() != expected.size()) return false;
    // As the sizes are equal, finding each expected key proves that the key sets are the same.
    for (const auto& [key, v] : expected.items())
      if (!value.contains(key) || !Matches(value[key], v, tolerance)) return false;
    return true;
  }
  return value == expected;
}

nlohmann::json Stable(const nlohmann::json& value) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    const float f = static_cast<float>(d);
    // A double that no float equals, such as 0.1 itself, stays as it is.
    if (!std::isfinite(d) || static_cast<double>(f) != d) return value;
    char buffer[32];
    // Gives the shortest digits that read back as this float: 0.1f becomes "0.1", then the double
    // 0.1.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
  }
  if (value.is_array() || value.is_object()) {
    nlohmann::json out = value;
    for (auto& element : out) element = Stable(element);
    return out;
  }
  return value;
}

double StableTime(double seconds) {
  return std::round(seconds * 1e6) / 1e6;
}

}  // namespace homeday::runner
