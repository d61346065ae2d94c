/*
 * Derives the frame from the game clock instead of keeping a counter. Start turns the component
 * off when the list is empty, because Update takes a remainder by its length.
 */
#include "game/world/SpritesImageAnimation.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

void SpritesImageAnimation::reflect(engine::Visitor& v) {
  v.field("AnimatedImage", AnimatedImage);
}

void SpritesImageAnimation::Awake() {
  renderer = GetComponent<engine::SpriteRenderer>();
}

// An animation without frames is a broken scene: say so once and stand still.
void SpritesImageAnimation::Start() {
  if (AnimatedImage.Length() > 0) return;
  engine::Log::Error("SpritesImageAnimation on '" + name() + "': AnimatedImage has no sprites");
  setEnabled(false);
}

void SpritesImageAnimation::Update() {
  // With 8 frames at 1.27 s, 12 % 8 shows frame 4.
  const int frame = static_cast<int>(engine::Time::time() * 10) % AnimatedImage.Length();
  renderer->sprite = AnimatedImage[frame];
}
