#pragma once
// How far a camera can stand from the point it looks at, along `back`,
// before something solid comes between: what the follow camera and the car's
// chase camera both ask before they move. The camera is a body, not a point:
// rays along the edges of its picture as well as its middle keep a wall
// beside the line of sight from filling half the picture. The followed
// figure or car itself (`self`, with its children) never counts, nor do
// trigger zones (task spots, doorways), except those tagged kCameraBlocker:
// door leaves, which figures walk through while they swing but which the
// camera must not stand in or look through.

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "kits/common/RayHitList.hpp"

namespace kits {

inline constexpr const char* kCameraBlocker = "CameraBlocker";

// The nearest of `hits` that stops a camera, if any.
inline std::optional<engine::RaycastHit> CameraStop(const engine::Transform& self,
                                                    const std::vector<engine::RaycastHit>& hits) {
  for (const engine::RaycastHit& hit : hits) {
    const engine::Collider* c = hit.collider.get();
    if (!c || c->transform().IsChildOf(self)) continue;
    if (c->isTrigger && !c->CompareTag(kCameraBlocker)) continue;
    return hit;
  }
  return std::nullopt;
}

// The nearest collider along the ray that stops a camera, if any.
inline std::optional<engine::RaycastHit> CameraHit(const engine::Transform& self,
                                                   engine::Vec3 origin, engine::Vec3 direction,
                                                   float maxDistance) {
  engine::Physics::RaycastAll(origin, direction, RayHitList(), maxDistance, true);
  return CameraStop(self, RayHitList());
}

struct CameraBody {
  float radius = 0.3f;   // how far the picture's edges reach round the line of sight
  float margin = 0.25f;  // kept between the camera and what stops it
};

// The free length along `back` (unit length) from `pivot`, up to `distance`.
inline float CameraClearance(const engine::Transform& self, engine::Vec3 pivot, engine::Vec3 back,
                             float distance, CameraBody body = {}) {
  engine::Vec3 side = glm::cross(back, engine::vec3::up);
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : engine::vec3::right;
  const engine::Vec3 lift = glm::normalize(glm::cross(side, back)) * body.radius;
  side *= body.radius;
  float clear = distance;
  // Each ray reaches only as far as the clearance found so far: cast as one
  // bundle, they walk the world once.
  const engine::Vec3 origins[] = {pivot, pivot + side, pivot - side, pivot + lift, pivot - lift};
  engine::Physics::BeginRayBundle(origins, back, clear + body.margin, true);
  for (std::size_t i = 0; i < std::size(origins); ++i) {
    engine::Physics::RaycastAllBundled(i, clear + body.margin, RayHitList());
    if (const auto hit = CameraStop(self, RayHitList()))
      clear = std::min(clear, std::max(0.f, hit->distance - body.margin));
  }
  return clear;
}

// True when nothing that stops a camera lies between `from` and `to`.
inline bool CameraSees(const engine::Transform& self, engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 d = to - from;
  const float length = glm::length(d);
  return length < 1e-4f || !CameraHit(self, from, d / length, length);
}

}  // namespace kits
