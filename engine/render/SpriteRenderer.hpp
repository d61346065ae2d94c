#pragma once
// Draws a sprite flat in the world, facing -Z of its object, at the sprite's
// size in world units.

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

class SpriteRenderer final : public Behaviour {
  HOMEDAY_COMPONENT(SpriteRenderer)
 public:
  SpriteRef sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  // higher draws later, over lower ones

  void reflect(Visitor& v) override;
};

}  // namespace engine
