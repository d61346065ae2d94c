#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

// Camera, MeshRenderer, SpriteRenderer, TrailRenderer and Light.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
