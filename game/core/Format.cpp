/*
 * Turns numbers into display text in a fixed format that does not follow the locale.
 */
#include "game/core/Format.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

std::string GroupedDigits(int value) {
  if (value == 0) return "";
  // Widened before taking the magnitude, since that of the smallest int does not fit in an int.
  const long long magnitude = std::llabs(static_cast<long long>(value));
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits still to come are a multiple of three: 1234567 gets one at i
    // = 1 and i = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}
