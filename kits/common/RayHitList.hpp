#pragma once
// One list of ray hits for the kits' casts: each cast fills it and reads it
// before anything else casts, and it keeps its capacity, so the casts of each
// frame stay off the heap.

#include <vector>

#include "engine/physics/Physics.hpp"

namespace kits {

inline std::vector<engine::RaycastHit>& RayHitList() {
  static std::vector<engine::RaycastHit> hits;
  return hits;
}

}  // namespace kits
