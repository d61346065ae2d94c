#include "engine/physics/TriggerPairs.hpp"

#include <cstring>
#include <new>

namespace engine::detail {
namespace {

// What a pair's narrowphase depends on: both poses and shapes (a compound's
// child offsets count through its revision).
struct PairInput {
  btTransform poseA, poseB;
  const btCollisionShape *shapeA = nullptr, *shapeB = nullptr;
  int revisionA = 0, revisionB = 0;

  static int RevisionOf(const btCollisionShape* shape) {
    return shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getUpdateRevision()
                               : 0;
  }
  static PairInput Of(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
    return {a.getWorldTransform(),
            b.getWorldTransform(),
            a.getCollisionShape(),
            b.getCollisionShape(),
            RevisionOf(a.getCollisionShape()),
            RevisionOf(b.getCollisionShape())};
  }
  bool operator==(const PairInput& o) const {
    return std::memcmp(&poseA, &o.poseA, sizeof poseA) == 0 &&
           std::memcmp(&poseB, &o.poseB, sizeof poseB) == 0 && shapeA == o.shapeA &&
           shapeB == o.shapeB && revisionA == o.revisionA && revisionB == o.revisionB;
  }
};

// Runs Bullet's algorithm for the pair until it has seen the same input
// kRepeats times in a row, then keeps its contact points while the input
// stays the same.
class StillPair final : public btCollisionAlgorithm {
 public:
  StillPair(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* inner)
      : btCollisionAlgorithm(ci), inner_(inner) {}
  ~StillPair() override {
    inner_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(inner_);
  }
  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override {
    const PairInput input = PairInput::Of(*a, *b);
    if (seen_ && input == last_) {
      if (repeats_ >= kRepeats) return;
      ++repeats_;
    } else {
      last_ = input;
      seen_ = true;
      repeats_ = 1;
    }
    inner_->processCollision(a, b, info, out);
  }
  btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b,
                                 const btDispatcherInfo& info, btManifoldResult* out) override {
    return inner_->calculateTimeOfImpact(a, b, info, out);
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    inner_->getAllContactManifolds(manifolds);
  }

 private:
  static constexpr int kRepeats = 3;
  btCollisionAlgorithm* inner_;
  PairInput last_;
  bool seen_ = false;
  int repeats_ = 0;
};

bool IsTrigger(const btCollisionObjectWrapper& w) {
  return w.getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

// A pair of whole objects, not of compound children.
bool TopLevel(const btCollisionObjectWrapper& w) {
  return !w.m_parent && w.getCollisionShape() == w.getCollisionObject()->getCollisionShape();
}

}  // namespace

btCollisionAlgorithm* TriggerPairs::Maker::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
  btCollisionAlgorithm* algorithm = inner->CreateCollisionAlgorithm(ci, a, b);
  if (!algorithm || !TopLevel(*a) || !TopLevel(*b) || !(IsTrigger(*a) || IsTrigger(*b)))
    return algorithm;
  // Not from the dispatcher's pool, whose blocks are sized for Bullet's own
  // algorithms; the dispatcher frees what is not from its pool with
  // btAlignedFree.
  void* memory = btAlignedAlloc(sizeof(StillPair), 16);
  return new (memory) StillPair(ci, algorithm);
}

}  // namespace engine::detail
