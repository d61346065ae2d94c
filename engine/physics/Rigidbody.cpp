/*
 * Collects forces, moves and sleep requests in pending_ instead of calling Bullet, so that
 * requests made between steps add up until the physics world takes them. Enabling joins the world,
 * and disabling or destruction leaves it; world_ is null while the body is outside.
 */
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>

#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Rigidbody::~Rigidbody() {
  leaveWorld();
}

void Rigidbody::reflect(Visitor& v) {
  v.field("mass", mass);
  v.field("drag", drag);
  v.field("angularDrag", angularDrag);
  v.field("useGravity", useGravity);
  v.field("isKinematic", isKinematic);
  v.field("velocity", velocity);
  v.field("angularVelocity", angularVelocity);
  v.field("constraints", constraints);
  v.op("Sleep", this, &Rigidbody::Sleep);
  v.op("WakeUp", this, &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
  if (world_) return;
  world_ = &World::current().service<PhysicsWorld>();
  world_->addRigidbody(*this);
}

// The world pointer is kept, not looked up: this also runs while the World
// itself is being torn down.
void Rigidbody::OnDisable() {
  leaveWorld();
}

// Clearing world_ makes a repeated call do nothing, as when the destructor runs after OnDisable.
void Rigidbody::leaveWorld() {
  if (!world_) return;
  world_->removeRigidbody(*this);
  world_ = nullptr;
}

float Rigidbody::safeMass() const {
  return std::max(mass, 1e-7f);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pending_.force += force;
      break;
    case ForceMode::Acceleration:
      // Stored as a force using the mass at the time of this call: 3 m/s² on 2 kg adds 6 N.
      pending_.force += force * safeMass();
      break;
    case ForceMode::Impulse:
      // An impulse of 10 on a mass of 2 adds 5; safeMass keeps a zero mass from dividing by zero.
      pending_.velocityChange += force / safeMass();
      break;
    case ForceMode::VelocityChange:
      pending_.velocityChange += force;
      break;
  }
}

// Each mode has its own sum, because converting between them takes the inertia, which this class
// does not hold.
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pending_.torque += torque;
      break;
    case ForceMode::Acceleration:
      pending_.angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      pending_.torqueImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      pending_.angularVelocityChange += torque;
      break;
  }
}

void Rigidbody::MovePosition(Vec3 position) {
  pending_.movePosition = position;
}
void Rigidbody::MoveRotation(const Quat& rotation) {
  pending_.moveRotation = glm::normalize(rotation);
}

// Sleep and WakeUp clear each other's request, so the last call before the step wins.
void Rigidbody::Sleep() {
  pending_.sleep = true;
  pending_.wake = false;
}

void Rigidbody::WakeUp() {
  pending_.wake = true;
  pending_.sleep = false;
}

bool Rigidbody::IsSleeping() const {
  return world_ && world_->isSleeping(*this);
}

}  // namespace engine
