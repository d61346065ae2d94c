#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
