#pragma once
// What a Behaviour's OnCollisionEnter receives: the other side of a new contact.

#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0, 0, 0};   // midway between the two surfaces
  Vec3 normal{0, 0, 0};  // unit length, pointing from the other collider towards the receiver
};

struct Collision {
  Ref<GameObject> gameObject;      // the other collider's object
  Ref<Collider> collider;          // the other collider
  Ref<Rigidbody> rigidbody;        // the other collider's rigidbody, if any
  Ref<Transform> transform;        // the other rigidbody's transform, or the other collider's
  Vec3 relativeVelocity{0, 0, 0};  // the other's velocity minus the receiver's, before the step
  List<ContactPoint> contacts;     // at least one
};

}  // namespace engine
