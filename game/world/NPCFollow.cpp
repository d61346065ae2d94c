/*
 * Parents this object to another and sets its world position and rotation from it, once on
 * enabling and then in each late update while following.
 */
#include "game/world/NPCFollow.hpp"

#include <stdexcept>

#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"

void NPCFollow::reflect(engine::Visitor& v) {
  v.field("_player", _player);
  v.field("IsFollowing", IsFollowing);
  v.field("x", x);
  v.field("y", y);
  v.field("z", z);
  v.field("CofeCup", CofeCup);
}

void NPCFollow::OnEnable() {
  if (!_player) throw std::runtime_error(describe() + ": no _player to follow");
  transform().SetParent(&_player->transform());
  placeBeside();
}

void NPCFollow::LateUpdate() {
  if (_player && IsFollowing) placeBeside();
}

void NPCFollow::placeBeside() {
  const engine::Transform& followed = _player->transform();
  // The offset does not turn with the followed object: x = 1 stays one unit along world X.
  transform().SetPositionAndRotation(followed.position() + engine::Vec3(x, y, z),
                                     followed.rotation());
}
