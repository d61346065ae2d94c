#pragma once
// A scene-set array whose indexing is checked: a bad index from scene data or
// game code throws IndexOutOfRange (caught by the frame loop's guard) instead
// of reading past the end.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Errors.hpp"

namespace engine {

template <class T>
class List : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  List(std::initializer_list<T> init) : std::vector<T>(init) {}

  T& operator[](std::ptrdiff_t i) { return this->std::vector<T>::operator[](check(i)); }
  const T& operator[](std::ptrdiff_t i) const { return this->std::vector<T>::operator[](check(i)); }
  int Length() const { return static_cast<int>(this->size()); }

 private:
  std::size_t check(std::ptrdiff_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= this->size())
      throw IndexOutOfRange("index " + std::to_string(i) + " is out of range for an array of " +
                            std::to_string(this->size()));
    return static_cast<std::size_t>(i);
  }
};

}  // namespace engine
