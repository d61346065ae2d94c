#pragma once
// Draws what sits on the screen rather than in the world: the UI (images
// with their fill, nine-sliced panels, texts) and the full-screen overlays.

#include <memory>
#include <set>
#include <string>

#include "engine/render/Overlay.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/gl/Batch.hpp"
#include "engine/render/gl/Font.hpp"
#include "engine/render/gl/GpuCache.hpp"
#include "engine/ui/UiDrawable.hpp"

namespace engine::gl {

class ScreenPainter {
 public:
  // `font` may be null (no font file): texts are then left out.
  ScreenPainter(Batch& batch, GpuCache& cache, const Font* font);
  ~ScreenPainter();

  // Pixel space of a screen of `size`, origin bottom left.
  void drawUi(glm::ivec2 size);
  void drawOverlays(glm::ivec2 size);

 private:
  void image(const UiDrawable& d);
  void text(std::string_view text, float size, Vec4 box, TextAnchor alignment, Color color);
  void sliced(Vec4 rect, const Sprite& sprite, Color color);
  void filled(const UiDrawable& d, const Sprite* sprite);
  void radial(const UiDrawable& d, Vec4 uv);
  void overlay(const Overlay& o, glm::ivec2 size);

  Batch& batch_;
  GpuCache& cache_;
  const Font* font_;
  GLuint fontTexture_ = 0;
  std::set<std::string, std::less<>> unknownSprites_;  // warned about once each
};

}  // namespace engine::gl
