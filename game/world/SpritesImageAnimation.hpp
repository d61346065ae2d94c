#pragma once
// A frame-by-frame sprite animation at 10 frames per second, looping, shown
// on the sprite renderer of its own object.

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class SpriteRenderer;
}

class SpritesImageAnimation : public engine::Behaviour {
  HOMEDAY_COMPONENT(SpritesImageAnimation)
 public:
  engine::List<engine::SpriteRef> AnimatedImage;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::SpriteRenderer> renderer;
};
