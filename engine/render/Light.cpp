/*
 * Exposes a light's fields to reflection, takes its direction from the transform and looks up the
 * sun by type.
 */
#include "engine/render/Light.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

void Light::reflect(Visitor& v) {
  v.field("color", color);
  v.field("intensity", intensity);
}

Vec3 Light::direction() const {
  return transform().forward();
}

Light* Light::sun() {
  return GameObject::FindObjectOfType<Light>();
}

}  // namespace engine
