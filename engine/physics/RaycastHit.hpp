#pragma once
// The result of a ray cast.

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // surface normal at the hit, unit length
  float distance = 0;    // from the ray's origin
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the hit collider's rigidbody, if any
  Ref<Transform> transform;  // the rigidbody's transform, or the collider's
};

}  // namespace engine
