/*
 * Each frame, moves the object to the world point under the pointer while its z stays pinned to
 * zOffset; without a main camera it stays where it was.
 */
#include "game/arena/mouseFollow.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace KaploshotArena {

void mouseFollow::reflect(engine::Visitor& v) {
  v.field("zOffset", zOffset);
  v.field("tmpPosition", tmpPosition);
}

void mouseFollow::Start() {
  engine::Vec3 p = transform().position();
  p.z = zOffset;
  transform().setPosition(p);
}

void mouseFollow::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec3 mouse = engine::Input::mousePosition();
  // The depth only chooses a point along the pointer's line; that point's z is dropped when the
  // position is set.
  tmpPosition = cam->ScreenToWorldPoint({mouse.x, mouse.y, kPointerDepth});
  transform().setPosition({tmpPosition.x, tmpPosition.y, zOffset});
}

}  // namespace KaploshotArena
