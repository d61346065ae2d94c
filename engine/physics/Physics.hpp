#pragma once
// Physics queries and settings of the current World.

#include <limits>
#include <span>
#include <vector>

#include "engine/core/Ray.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Default (0, -9.81, 0).
  static Vec3 gravity();
  static void setGravity(Vec3 g);

  // Nearest collider hit by the ray within maxDistance (the direction need
  // not be unit length). Trigger colliders are hit unless includeTriggers is
  // false. A ray starting inside a collider does not hit that collider.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      bool includeTriggers = true);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                      bool includeTriggers = true);
  // A camera's screen ray, for instance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      bool includeTriggers = true) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, includeTriggers);
  }
  // The nearest hit of parallel rays from `origins` (a thick ray, such as a
  // camera's picture), the world brought up to date once for all of them.
  static bool RaycastParallel(std::span<const Vec3> origins, Vec3 direction, RaycastHit& hit,
                              float maxDistance = kInfinity, bool includeTriggers = true);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                            float maxDistance = kInfinity,
                                            bool includeTriggers = true);
  // The same into `hits`, emptied first; a list kept by the caller keeps its
  // capacity, so casting every frame does not go to the heap.
  static void RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                         float maxDistance = kInfinity, bool includeTriggers = true);
  // Parallel rays cast one by one, each as long as the caller makes it from
  // what those before it hit (at most maxDistance), such as a camera's
  // clearance rays: the world is walked once for all of them. One bundle at
  // a time: beginning one ends the last.
  static void BeginRayBundle(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                             bool includeTriggers = true);
  // Every hit of the bundle's ray `i` within maxDistance, nearest first: the
  // same hits as RaycastAll for that ray, into `hits`.
  static void RaycastAllBundled(std::size_t i, float maxDistance, std::vector<RaycastHit>& hits);
  // Brings the physics world up to date with transforms moved since the last step.
  static void SyncTransforms();
};

}  // namespace engine
