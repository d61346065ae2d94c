#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when an empty or stale reference is dereferenced.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown by checked indexing of scene-set arrays.
class IndexOutOfRange : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace engine
