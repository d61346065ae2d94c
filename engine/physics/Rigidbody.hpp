#pragma once
// A body moved by the physics world. Its colliders are those on its object
// and on children without a Rigidbody of their own. The public fields are
// read by the world before each fixed step and written back after it, so
// setting `velocity` or `mass` from game code takes effect at the next step.

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // metres per second², over the next step, mass ignored
  Impulse,         // newton-seconds, at once (velocity changes by impulse / mass)
  VelocityChange,  // metres per second, at once, mass ignored
};

// Bit flags for Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody final : public Behaviour {
  HOMEDAY_COMPONENT(Rigidbody)
 public:
  ~Rigidbody() override;

  float mass = 1;  // kilograms; raised to 1e-7 if set lower
  // Each fixed step the velocity is multiplied by max(0, 1 - drag * step);
  // the angular velocity likewise by angularDrag.
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Kinematic bodies follow their transform (or MovePosition) and push
  // dynamic bodies without being pushed.
  bool isKinematic = false;
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};  // radians per second, world axes
  int constraints = RigidbodyConstraints::None;

  void reflect(Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Moves the body to the pose during the next step: a kinematic body sweeps
  // there and pushes what is in the way; a dynamic one is placed there.
  void MovePosition(Vec3 position);
  void MoveRotation(const Quat& rotation);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 private:
  friend class PhysicsWorld;
  void leaveWorld();
  struct Pending {
    Vec3 force{0, 0, 0};           // newtons
    Vec3 velocityChange{0, 0, 0};  // metres per second
    Vec3 torque{0, 0, 0};          // newton-metres
    Vec3 angularAcceleration{0, 0, 0};
    Vec3 torqueImpulse{0, 0, 0};
    Vec3 angularVelocityChange{0, 0, 0};
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    bool sleep = false;
    bool wake = false;
  };
  float safeMass() const;

  Pending pending_;
  PhysicsWorld* world_ = nullptr;
  detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
