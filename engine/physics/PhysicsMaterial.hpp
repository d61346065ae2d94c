#pragma once
// Surface properties of a collider. Where two colliders touch, the friction
// and the bounciness used are the averages of both sides.

#include "engine/core/Reflect.hpp"

namespace engine {

struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.f;  // 0: no bounce, 1: no energy lost
  void reflect(Visitor& v) {
    v.field("friction", friction);
    v.field("bounciness", bounciness);
  }
};

}  // namespace engine
