#pragma once
// What the physics world keeps per collider and per rigidbody (internal).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ScaledShape.hpp"

namespace engine {
class Collider;
class Transform;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

// Bullet user index of a collision object: which record its user pointer is.
enum OwnerKind : int { kColliderOwner = 1, kBodyOwner = 2 };

struct Pose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const Pose&) const = default;
};

struct BodyRecord;

struct ColliderRecord {
  Collider* collider = nullptr;          // null once the collider left the world
  const Transform* transform = nullptr;  // the collider's, asked every step
  std::uint64_t serial = 0;
  // Where it is placed: as part of `body` (solid or trigger) or on its own.
  bool placed = false;
  BodyRecord* body = nullptr;
  bool trigger = false;
  std::vector<RefBase> ancestry;  // its transform and those above, when attached
  ScaledShape scaled;
  Vec3 scale{1, 1, 1};                   // the lossy scale the shape was built for
  std::uint64_t syncedEpoch = 0;         // transform change epoch it was last synced in
  float friction = -1, bounciness = -1;  // as applied to the Bullet object
  Pose pose;                             // world pose of the shape, or its offset from the body
  bool moved = false;                    // a collider without rigidbody moved by game code
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // colliders on their own and triggers
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;  // null once the rigidbody left the world
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> ownShape;              // compound, or empty when no solid part
  std::vector<ColliderRecord*> parts;                      // solid colliders, compound child order
  std::vector<ColliderRecord*> triggers;                   // trigger colliders following the body
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // part shapes freed at the rebuild
  bool compound = false;  // the body's shape is a compound of its parts
  bool rebuild = true;    // shape or kind changed: rebuilt before the next step
  bool offsetsChanged = false;
  bool kinematic = false;         // as built
  float mass = 0;                 // as applied
  Pose pose;                      // the transform as last seen or written
  std::uint64_t syncedEpoch = 0;  // transform change epoch its pose was last read in
  bool followersMoved = false;    // a trigger's offset changed: placed again at the next sync
  Vec3 pulledVelocity{0, 0, 0};   // written to the fields after the last step
  Vec3 pulledAngularVelocity{0, 0, 0};
  Vec3 stepVelocity{0, 0, 0};  // at the start of the last step
  bool moving = false;         // kinematic: MovePosition/MoveRotation this step
  btTransform stepStart;       // the body's pose as the last step began
};

}  // namespace engine::detail
