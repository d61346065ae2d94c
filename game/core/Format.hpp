#pragma once
// Number texts as the game shows them (menus, loading labels).

#include <string>

// The plain default text of a single-precision number: the shortest digits
// that read back as the same float, no rounding to fewer places ("55.555557",
// "100", "1E-05").
std::string FloatText(float value);

// An integer with the pattern "#,###": thousands grouped with commas, and no
// digits at all for 0.
std::string GroupedDigits(int value);
