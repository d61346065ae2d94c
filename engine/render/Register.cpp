/*
 * Adds the render component types to the caller's registry, one add call per type, so a further
 * type needs its own line here.
 */
#include "engine/render/Register.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.add<Camera>();
  registry.add<MeshRenderer>();
  registry.add<SpriteRenderer>();
  registry.add<TrailRenderer>();
  registry.add<Light>();
}

}  // namespace engine
