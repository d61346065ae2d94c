#pragma once
// Trigger pairs that hold still cost nothing (internal). A trigger needs to
// know only whether it overlaps, so once a pair with a trigger has been met
// with exactly the same poses and shapes three steps running, Bullet's
// contact points for it are kept as they are until either side moves or
// changes shape; a figure's trigger resting in the floor and a table then
// costs no narrowphase at all. Pairs of solid colliders are left alone.

#include <btBulletCollisionCommon.h>

#include <array>
#include <memory>
#include <vector>

namespace engine::detail {

class TriggerPairs {
 public:
  // Wraps the algorithm makers the dispatcher holds for the shapes colliders
  // are built of; `current(a, b)` gives the maker registered so far.
  template <class Current>
  void install(btCollisionDispatcher& dispatcher, Current&& current) {
    for (int a : kShapes)
      for (int b : kShapes) {
        makers_.push_back(std::make_unique<Maker>(current(a, b)));
        dispatcher.registerCollisionCreateFunc(a, b, makers_.back().get());
      }
  }

 private:
  struct Maker final : btCollisionAlgorithmCreateFunc {
    explicit Maker(btCollisionAlgorithmCreateFunc* wrapped) : inner(wrapped) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
    btCollisionAlgorithmCreateFunc* inner;
  };
  static constexpr std::array<int, 5> kShapes{BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                              CAPSULE_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE,
                                              EMPTY_SHAPE_PROXYTYPE};
  std::vector<std::unique_ptr<Maker>> makers_;
};

}  // namespace engine::detail
