#pragma once
// The hits of recent rays, remembered while nothing they could meet has
// changed (internal). A figure standing still casts the same footing and
// camera rays every frame; walking Bullet's broadphase for them again is most
// of an idle frame. An answer is kept with the box the ray sweeps, and every
// change that could alter what a ray meets — a collision object created,
// destroyed, moved, turned, resized or its bounds changed — forgets the
// answers whose boxes touch the object's broadphase volume before and after
// the change. A remembered answer is then the one a new walk would give.
//
// Only rays that take every hit are kept: their answer is sorted by distance
// and creation order, so it does not depend on the order the broadphase walks
// its tree in (which changes as the tree rebalances). And only rays asked
// twice running in their slot: a moving car's sensor asks a new ray each
// frame, and keeping those would only give every change more to look at.

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine::detail {

struct ColliderRecord;

// One hit of a ray: how far along it, the surface normal and whose collider.
struct RayHit {
  float fraction = 0;
  Vec3 normal{0, 0, 0};
  ColliderRecord* record = nullptr;
};

// What a ray query reads: where it starts, its unit direction, its length
// and whether triggers count.
struct RayKey {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 0};
  float length = 0;
  bool includeTriggers = false;
  bool operator==(const RayKey&) const = default;
};

class RayHitsMemo {
 public:
  // The remembered hits of `key`, or null.
  const std::vector<RayHit>* find(const RayKey& key) const;
  // Remembers `hits` as the answer to `key` when `key` was asked before
  // (and not answered from memory); otherwise only that it was asked.
  void keep(const RayKey& key, const std::vector<RayHit>& hits);
  // Forgets every answer whose ray's box touches `low`-`high`.
  void forget(const btVector3& low, const btVector3& high);
  // The same for the broadphase volume of `object` (nothing when it has none).
  void forget(const btCollisionObject& object);
  // How many changes have been told so far.
  std::uint64_t changes() const { return changes_; }

 private:
  enum class State : std::uint8_t { Empty, Asked, Kept };
  struct Entry {
    State state = State::Empty;
    std::uint16_t keptAt = 0;  // its place in kept_, while kept
    RayKey key;
    btVector3 low{0, 0, 0}, high{0, 0, 0};  // the box the ray sweeps, grown for rounding
    std::vector<RayHit> hits;
  };
  static std::size_t slotOf(const RayKey& key);
  void drop(Entry& e);

  static constexpr std::size_t kSlots = 1024;  // a frame's rays fit with much room
  std::array<Entry, kSlots> entries_{};
  std::uint64_t changes_ = 0;
  std::vector<std::uint16_t> kept_;  // slots holding an answer, for forget to look at
};

// Bullet's tree broadphase, telling the memo of every proxy created,
// destroyed or given new bounds.
class WatchedBroadphase final : public btDbvtBroadphase {
 public:
  explicit WatchedBroadphase(RayHitsMemo& memo) : memo_(memo) {}
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

 private:
  void forgetAround(const btBroadphaseProxy* proxy);
  RayHitsMemo& memo_;
};

}  // namespace engine::detail
