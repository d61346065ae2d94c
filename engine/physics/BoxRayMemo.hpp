#pragma once
// Bullet's answers for rays against boxes, remembered (internal). Bullet's
// convex cast meets a box by iteration, and its approximate entry and normal
// (and the entries it misses: a short ray ending inside a very large box may
// get none) are what the game's behaviour was tuned on, so a closed-form test
// would change it. The same ray against the same box is common — a figure
// standing still casts its footing and its camera's clearance rays again each
// frame — so the last answers are kept, keyed on everything the cast reads:
// the segment, the box's pose and its sizes.

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>

namespace engine::detail {

struct BoxRayAnswer {
  bool hit = false;
  btScalar fraction = 1;      // along the segment; meaningful when `hit`
  btVector3 normal{0, 0, 0};  // world space, unit length
};

class BoxRayMemo {
 public:
  // What Bullet's cast of the segment `from`-`to` against the box of `object`
  // reports when no nearer hit is known yet.
  BoxRayAnswer cast(const btVector3& from, const btVector3& to, const btCollisionObject& object);

 private:
  struct Entry {
    const btCollisionObject* object = nullptr;
    btVector3 from, to;
    btTransform pose;
    btVector3 dimensions;  // the box's sizes less its margin
    btScalar margin = 0;
    BoxRayAnswer answer;
  };
  static BoxRayAnswer bullet(const btVector3& from, const btVector3& to,
                             const btCollisionObject& object);
  static std::size_t slotOf(const btVector3& from, const btVector3& to,
                            const btCollisionObject& object);

  static constexpr std::size_t kSlots = 64;  // a frame's casts fit with room
  std::array<Entry, kSlots> entries_{};
};

}  // namespace engine::detail
