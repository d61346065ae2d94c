#include "engine/physics/RayHitsMemo.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstring>

namespace engine::detail {

namespace {

// The float's bits, copied rather than bit_cast: the web build's C++ library has no bit_cast.
std::uint64_t Mix(std::uint64_t h, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 0x100000001b3ull;
}

bool Touch(const btVector3& lowA, const btVector3& highA, const btVector3& lowB,
           const btVector3& highB) {
  return lowA.x() <= highB.x() && lowB.x() <= highA.x() && lowA.y() <= highB.y() &&
         lowB.y() <= highA.y() && lowA.z() <= highB.z() && lowB.z() <= highA.z();
}

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}

}  // namespace

std::size_t RayHitsMemo::slotOf(const RayKey& key) {
  std::uint64_t h = key.includeTriggers ? 0x84222325cbf29ce4ull : 0xcbf29ce484222325ull;
  for (int i = 0; i < 3; ++i) h = Mix(Mix(h, key.origin[i]), key.direction[i]);
  h = Mix(h, key.length);
  return (h ^ (h >> 29)) % kSlots;
}

const std::vector<RayHit>* RayHitsMemo::find(const RayKey& key) const {
  const Entry& e = entries_[slotOf(key)];
  return e.state == State::Kept && e.key == key ? &e.hits : nullptr;
}

void RayHitsMemo::drop(Entry& e) {
  if (e.state == State::Kept) {
    entries_[kept_.back()].keptAt = e.keptAt;
    kept_[e.keptAt] = kept_.back();
    kept_.pop_back();
  }
  e.state = State::Empty;
}

void RayHitsMemo::keep(const RayKey& key, const std::vector<RayHit>& hits) {
  const std::size_t slot = slotOf(key);
  Entry& e = entries_[slot];
  if (e.state != State::Asked || !(e.key == key)) {
    drop(e);
    e.state = State::Asked;
    e.key = key;
    return;
  }
  if (kept_.capacity() == 0) kept_.reserve(kSlots);
  e.state = State::Kept;
  e.keptAt = static_cast<std::uint16_t>(kept_.size());
  kept_.push_back(static_cast<std::uint16_t>(slot));
  // The same points the walk casts between, so the box holds the whole segment.
  const btVector3 from = ToBt(key.origin), to = ToBt(key.origin + key.direction * key.length);
  const btScalar grow = 1e-3f + key.length * 1e-5f;
  e.low = from;
  e.low.setMin(to);
  e.high = from;
  e.high.setMax(to);
  e.low -= btVector3(grow, grow, grow);
  e.high += btVector3(grow, grow, grow);
  e.hits.assign(hits.begin(), hits.end());
}

void RayHitsMemo::forget(const btVector3& low, const btVector3& high) {
  ++changes_;
  for (std::size_t i = 0; i < kept_.size();) {
    Entry& e = entries_[kept_[i]];
    if (Touch(e.low, e.high, low, high))
      drop(e);  // the last kept takes its place
    else
      ++i;
  }
}

void RayHitsMemo::forget(const btCollisionObject& object) {
  const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
  if (proxy && proxy->leaf) forget(proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs());
}

void WatchedBroadphase::forgetAround(const btBroadphaseProxy* proxy) {
  const auto* p = static_cast<const btDbvtProxy*>(proxy);
  if (p->leaf) memo_.forget(p->leaf->volume.Mins(), p->leaf->volume.Maxs());
}

btBroadphaseProxy* WatchedBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(
      aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
  forgetAround(proxy);
  return proxy;
}

void WatchedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  forgetAround(proxy);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

// A ray reaches an object by the volume of its leaf in the tree, which holds
// the object's bounds with room to spare: new bounds inside it (Bullet
// refreshes those of every awake object each step, a body at rest included)
// change nothing a ray meets. A pose or shape changed within the same volume
// is forgotten by the world where it makes the change.
void WatchedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
  const btDbvtNode* leaf = static_cast<btDbvtProxy*>(proxy)->leaf;
  const btVector3 low = leaf->volume.Mins(), high = leaf->volume.Maxs();
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  leaf = static_cast<btDbvtProxy*>(proxy)->leaf;
  if (leaf->volume.Mins() == low && leaf->volume.Maxs() == high) return;
  memo_.forget(low, high);
  forgetAround(proxy);
}

}  // namespace engine::detail
