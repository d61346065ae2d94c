#include "engine/physics/Collider.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

// Destroyed without being disabled first: nobody is told.
Collider::~Collider() {
  if (world_) world_->removeCollider(*this, false);
}

void Collider::reflect(Visitor& v) {
  v.field("isTrigger", isTrigger);
  v.field("center", center);
  v.field("material", material);
}

void Collider::OnEnable() {
  if (world_) return;
  world_ = &World::current().service<PhysicsWorld>();
  world_->addCollider(*this);
}

// The world pointer is kept, not looked up: this also runs while the World
// itself is being torn down.
void Collider::OnDisable() {
  leaveWorld();
}

void Collider::leaveWorld() {
  if (!world_) return;
  world_->removeCollider(*this);
  world_ = nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  return world_ ? world_->attachedRigidbody(*this) : nullptr;
}

}  // namespace engine
