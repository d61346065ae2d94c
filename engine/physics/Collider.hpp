#pragma once
// Base of the collider components. A collider on an object with a Rigidbody
// (or below one) is part of that body; one without is fixed scene geometry.
// A trigger collider reports overlaps (OnTriggerEnter/Stay/Exit) instead of
// being pushed apart. Sizes follow the transform's lossy scale.

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/ScaledShape.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
}

class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0, 0, 0};  // in the object's local frame
  PhysicsMaterial material;

  void reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The rigidbody this collider moves with; null for scene geometry and
  // while the collider is disabled.
  Rigidbody* attachedRigidbody() const;
  // The primitive after `scale` (the lossy scale of the object) is applied.
  virtual ScaledShape scaledShape(Vec3 scale) const = 0;
  // Creation order of colliders: the order contact and trigger events follow.
  std::uint64_t serial() const { return serial_; }

 private:
  friend class PhysicsWorld;
  void leaveWorld();
  PhysicsWorld* world_ = nullptr;
  detail::ColliderRecord* record_ = nullptr;
  std::uint64_t serial_;
};

}  // namespace engine
