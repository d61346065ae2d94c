#pragma once
// The nearest solid collider along a ray that is not part of `self` (the
// figure's or car's own colliders, its hand and wheels included). Triggers
// never count: walking into a trigger volume is how the story advances.

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "kits/common/RayHitList.hpp"

namespace kits {

inline std::optional<engine::RaycastHit> NearestNotOf(const engine::Transform& self,
                                                      const std::vector<engine::RaycastHit>& hits) {
  for (const engine::RaycastHit& hit : hits)
    if (hit.collider && !hit.collider->transform().IsChildOf(self)) return hit;
  return std::nullopt;
}

inline std::optional<engine::RaycastHit> SolidHit(const engine::Transform& self,
                                                  engine::Vec3 origin, engine::Vec3 direction,
                                                  float maxDistance) {
  std::vector<engine::RaycastHit>& hits = RayHitList();
  engine::Physics::RaycastAll(origin, direction, hits, maxDistance, false);
  return NearestNotOf(self, hits);
}

// True when any of the parallel rays from `origins` meets a solid collider
// not part of `self` within maxDistance: the same answer as SolidHit for each
// ray, with the world walked once for all of them.
inline bool AnySolidHit(const engine::Transform& self, std::span<const engine::Vec3> origins,
                        engine::Vec3 direction, float maxDistance) {
  std::vector<engine::RaycastHit>& hits = RayHitList();
  engine::Physics::BeginRayBundle(origins, direction, maxDistance, false);
  for (std::size_t i = 0; i < origins.size(); ++i) {
    engine::Physics::RaycastAllBundled(i, maxDistance, hits);
    if (NearestNotOf(self, hits)) return true;
  }
  return false;
}

}  // namespace kits
