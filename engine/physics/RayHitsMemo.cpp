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
  return e.live && e.key == key ? &e.hits : nullptr;
}

void RayHitsMemo::keep(const RayKey& key, const std::vector<RayHit>& hits) {
  const std::size_t slot = slotOf(key);
  Entry& e = entries_[slot];
  if (!e.live) {
    if (live_.capacity() == 0) live_.reserve(kSlots);
    live_.push_back(static_cast<std::uint8_t>(slot));
  }
  e.live = true;
  e.key = key;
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
  for (std::size_t i = 0; i < live_.size();) {
    Entry& e = entries_[live_[i]];
    if (!Touch(e.low, e.high, low, high)) {
      ++i;
      continue;
    }
    e.live = false;
    live_[i] = live_.back();
    live_.pop_back();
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

// Bounds written again unchanged (Bullet refreshes those of every awake
// object each step) change nothing a ray meets; a pose or shape changed
// within the same bounds is forgotten by the world where it makes the change.
void WatchedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
  const bool same = aabbMin == proxy->m_aabbMin && aabbMax == proxy->m_aabbMax;
  if (!same) forgetAround(proxy);
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  if (!same) forgetAround(proxy);
}

}  // namespace engine::detail
