#pragma once
// The physics world of the current World (a Service, created on first use).
// At each fixed step, after the FixedUpdates, it
//   1. brings Bullet up to date with the scene: colliders and rigidbodies
//      enabled, disabled or destroyed since the last step, changed sizes,
//      objects moved by their transform (teleported; velocities are kept),
//      and the Rigidbody fields (mass, velocity, forces...);
//   2. steps Bullet once by the fixed step;
//   3. writes dynamic bodies back to their transforms and fields, then
//      applies drag: velocity *= max(0, 1 - drag * step);
//   4. delivers OnTriggerEnter/Stay/Exit and OnCollisionEnter to every
//      Behaviour on the objects of both colliders (and of their rigidbodies),
//      in collider creation order, each call guarded.
//
// Which pairs report:
//   - a solid pair reports OnCollisionEnter when one side is a dynamic body;
//   - a trigger pair reports when at least one side moves: it belongs to a
//     rigidbody (dynamic or kinematic), or it is a collider without rigidbody
//     that game code has moved through its transform (from then on it counts
//     as moving, like a kinematic body). So a figure walked by transform and a
//     body on rails both reach the trigger volumes of the level, while two
//     volumes placed in the scene never report each other.
//   - A collider disabled or destroyed inside a trigger produces
//     OnTriggerExit on the other side at once (before it is gone).
// Structural changes made from callbacks (enable, disable, destroy, move)
// are applied at the next synchronisation, never during a Bullet step.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public Service {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // One fixed step of `dt` seconds (the frame loop calls it).
  void step(float dt);
  // Brings Bullet's colliders and poses up to date with the scene, every
  // collider looked at. Queries bring up to date only what was added or
  // moved since (transforms report their moves); a size, material or trigger
  // flag written by game code is seen at the next step, or after this call.
  void syncTransforms();

  // Nearest hit along the ray within maxDistance; false when nothing is hit.
  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
               bool includeTriggers);
  // The nearest hit of parallel rays from `origins`, the world brought up to
  // date once for all of them; false when none hits.
  bool raycastParallel(std::span<const Vec3> origins, Vec3 direction, RaycastHit& hit,
                       float maxDistance, bool includeTriggers);
  // Every hit, nearest first, into `hits` (emptied first; its capacity is
  // kept, so a caller casting every frame can keep one list).
  void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool includeTriggers,
                  std::vector<RaycastHit>& hits);
  // Parallel rays from `origins`, cast one by one with raycastBundled, each
  // as long as the caller makes it from what those before it hit (at most
  // maxDistance): a camera's clearance rays. Bullet's broadphase is walked
  // once for all of them, as far as maxDistance reaches. One bundle at a
  // time: beginning one ends the last.
  void beginRayBundle(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                      bool includeTriggers);
  // Every hit of the bundle's ray `i` within maxDistance, exactly as
  // raycastAll gives them for that ray.
  void raycastBundled(std::size_t i, float maxDistance, std::vector<RaycastHit>& hits);

  // Plumbing for the components.
  void addCollider(Collider& c);
  // `reportExits`: the other sides of its trigger pairs get OnTriggerExit now.
  void removeCollider(Collider& c, bool reportExits = true);
  void addRigidbody(Rigidbody& rb);
  void removeRigidbody(Rigidbody& rb);
  Rigidbody* attachedRigidbody(const Collider& c) const;
  bool isSleeping(const Rigidbody& rb) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
