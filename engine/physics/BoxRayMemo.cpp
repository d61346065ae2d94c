/*
 * Answers a ray against one box from a fixed table of earlier answers, running Bullet's own cast
 * only when the table has none. The ray's end points and the object's address pick one slot; the
 * stored inputs must then match exactly. On a mismatch the fresh answer overwrites the slot, so
 * two rays sharing a slot evict each other but never receive each other's answer.
 */
#include "engine/physics/BoxRayMemo.hpp"

#include <cstdint>
#include <cstring>

namespace engine::detail {

namespace {

// Takes the first report of one cast, whatever its fraction below 1.
struct FirstReport final : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    answer = {true, r.m_hitFraction, r.m_hitNormalLocal};
    return r.m_hitFraction;
  }
  BoxRayAnswer answer;
};

// Exact on purpose, with no tolerance: an end point that moved by the smallest step is cast anew.
bool Same(const btVector3& a, const btVector3& b) {
  return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

bool Same(const btTransform& a, const btTransform& b) {
  return Same(a.getOrigin(), b.getOrigin()) && Same(a.getBasis()[0], b.getBasis()[0]) &&
         Same(a.getBasis()[1], b.getBasis()[1]) && Same(a.getBasis()[2], b.getBasis()[2]);
}

// The float's bits, copied rather than bit_cast: the web build's C++ library has no bit_cast.
std::uint64_t Mix(std::uint64_t h, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 0x100000001b3ull;
}

}  // namespace

BoxRayAnswer BoxRayMemo::bullet(const btVector3& from, const btVector3& to,
                                const btCollisionObject& object) {
  btTransform fromPose, toPose;
  fromPose.setIdentity();
  fromPose.setOrigin(from);
  toPose.setIdentity();
  toPose.setOrigin(to);
  FirstReport report;
  // The cast reads the object and its shape only.
  auto* o = const_cast<btCollisionObject*>(&object);
  btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                  object.getWorldTransform(), report);
  return report.answer;
}

std::size_t BoxRayMemo::slotOf(const btVector3& from, const btVector3& to,
                               const btCollisionObject& object) {
  // Pose and sizes stay out of the hash, so a box that moved finds its old slot and replaces the
  // stale entry there.
  std::uint64_t h = 0xcbf29ce484222325ull ^ reinterpret_cast<std::uintptr_t>(&object);
  for (int i = 0; i < 3; ++i) h = Mix(Mix(h, from[i]), to[i]);
  // The remainder by 64 keeps only the low six bits, and floats such as 1.0 and 2.0 differ only in
  // high ones. The shift brings those down.
  return (h ^ (h >> 29)) % kSlots;
}

BoxRayAnswer BoxRayMemo::cast(const btVector3& from, const btVector3& to,
                              const btCollisionObject& object) {
  // The cast is unchecked: the object's shape must be a btBoxShape.
  const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
  Entry& e = entries_[slotOf(from, to, object)];
  if (e.object == &object && Same(e.from, from) && Same(e.to, to) &&
      Same(e.pose, object.getWorldTransform()) &&
      Same(e.dimensions, box.getImplicitShapeDimensions()) && e.margin == box.getMargin())
    return e.answer;
  e = {&object,
       from,
       to,
       object.getWorldTransform(),
       box.getImplicitShapeDimensions(),
       box.getMargin(),
       bullet(from, to, object)};
  return e.answer;
}

}  // namespace engine::detail
