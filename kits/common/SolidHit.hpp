#pragma once
// The nearest solid collider along a ray that is not part of `self` (the
// figure's or car's own colliders, its hand and wheels included). Triggers
// never count: walking into a trigger volume is how the story advances.

#include <optional>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"

namespace kits {

inline std::optional<engine::RaycastHit> SolidHit(const engine::Transform& self,
                                                  engine::Vec3 origin, engine::Vec3 direction,
                                                  float maxDistance) {
  // One list for every cast: it is filled and read before anything else
  // casts, and keeps its capacity, so the casts of each frame stay off the heap.
  static std::vector<engine::RaycastHit> hits;
  engine::Physics::RaycastAll(origin, direction, hits, maxDistance, false);
  for (engine::RaycastHit& hit : hits)
    if (hit.collider && !hit.collider->transform().IsChildOf(self)) return hit;
  return std::nullopt;
}

}  // namespace kits
