#include "kits/character/ThirdPersonCamera.hpp"

#include "engine/core/Reflect.hpp"

namespace kits {

float ThirdPersonCamera::verticalOffset = 20;

void ThirdPersonCamera::reflect(engine::Visitor& v) {
  v.field("target", target);
  v.field("distance", distance);
  v.field("pivotHeight", pivotHeight);
}

void ThirdPersonCamera::LateUpdate() {
  const engine::Transform* followed = target.get();
  if (!followed) return;
  const engine::Quat view = engine::Euler(verticalOffset, transform().eulerAngles().y, 0);
  const engine::Vec3 pivot = followed->position() + engine::vec3::up * pivotHeight;
  transform().SetPositionAndRotation(pivot - view * engine::vec3::forward * distance, view);
}

}  // namespace kits
