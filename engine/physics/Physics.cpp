/*
 * Forwards each static call to the PhysicsWorld service of the current World and keeps no state of
 * its own. The overloads that return a list or drop the hit details are built on the fuller ones,
 * so every query ends in the same service.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {
// Looked up on each call rather than cached, so calls follow a change of the current World.
PhysicsWorld& Current() {
  return World::current().service<PhysicsWorld>();
}
}  // namespace

Vec3 Physics::gravity() {
  return Current().gravity();
}
void Physics::setGravity(Vec3 g) {
  Current().setGravity(g);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      bool includeTriggers) {
  return Current().raycast(origin, direction, hit, maxDistance, includeTriggers);
}

bool Physics::RaycastParallel(std::span<const Vec3> origins, Vec3 direction, RaycastHit& hit,
                              float maxDistance, bool includeTriggers) {
  return Current().raycastParallel(origins, direction, hit, maxDistance, includeTriggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool includeTriggers) {
  RaycastHit ignored;
  // Passing a RaycastHit selects the overload that fills one, so this does not call itself.
  return Raycast(origin, direction, ignored, maxDistance, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            bool includeTriggers) {
  // A new list on each call; callers that cast every frame can pass their own to the overload
  // below.
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, hits, maxDistance, includeTriggers);
  return hits;
}

void Physics::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                         float maxDistance, bool includeTriggers) {
  Current().raycastAll(origin, direction, maxDistance, includeTriggers, hits);
}

void Physics::BeginRayBundle(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                             bool includeTriggers) {
  Current().beginRayBundle(origins, direction, maxDistance, includeTriggers);
}

// `i` indexes the origins given to BeginRayBundle, which must have been called first under the
// same current World.
void Physics::RaycastAllBundled(std::size_t i, float maxDistance, std::vector<RaycastHit>& hits) {
  Current().raycastBundled(i, maxDistance, hits);
}

void Physics::SyncTransforms() {
  Current().syncTransforms();
}

}  // namespace engine
