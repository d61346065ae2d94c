/*
 * Makes the rigidbody and the three collider types known to the caller's component registry, with
 * one add call per type.
 */
#include "engine/physics/Register.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.add<Rigidbody>();
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
}

}  // namespace engine
