/*
 * Converts enumerators to and from JSON through a name table the caller supplies, which also
 * provides the list of choices in the error for an unmatched value.
 */
#pragma once
// Scene files name the UI's enumerations ("Filled", "MiddleCenter"); the
// numeric value is accepted too.

#include <cstddef>
#include <string>

#include "engine/core/Reflect.hpp"

namespace engine {

template <class E>
struct EnumName {
  E value;
  const char* name;
};

template <class E, std::size_t N>
Json WriteEnum(E value, const EnumName<E> (&names)[N]) {
  for (const auto& n : names)
    if (n.value == value) return n.name;
  // A value missing from the table is written as its number.
  return static_cast<int>(value);
}

template <class E, std::size_t N>
E ReadEnum(const Json& j, const EnumName<E> (&names)[N]) {
  // With the table for Image::Type, "Filled" and 3 both give Filled, while 1 falls through to the
  // throw.
  for (const auto& n : names)
    if ((j.is_string() && j.get<std::string>() == n.name) ||
        (j.is_number_integer() && j.get<int>() == static_cast<int>(n.value)))
      return n.value;
  std::string choices;
  for (const auto& n : names) choices += (choices.empty() ? "" : ", ") + std::string(n.name);
  throw FieldError("expected one of " + choices + ", got " + j.dump());
}

}  // namespace engine
