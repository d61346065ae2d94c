#pragma once
// Draws what sits on the screen rather than in the world: the UI (images
// with their fill, nine-sliced panels, texts) and the full-screen overlays.
// Texts and pictures come from one atlas where they fit. What the UI hides
// is not drawn: nothing under an opaque picture that fills the screen (a
// menu's backdrop), and no UI element that is fully transparent.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Overlay.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/gl/Batch.hpp"
#include "engine/render/gl/Font.hpp"
#include "engine/render/gl/GpuCache.hpp"
#include "engine/render/gl/UiAtlas.hpp"
#include "engine/ui/UiDrawable.hpp"

namespace engine::gl {

class ScreenPainter {
 public:
  // `font` may be null (no font file): texts are then left out. Its glyph
  // coverage moves into the atlas.
  ScreenPainter(Batch& batch, GpuCache& cache, Font* font);

  // Pixel space of a screen of `size`, origin bottom left. gatherUi finds
  // this frame's UI and says whether an opaque picture covers the whole
  // screen, so that the world under it need not be drawn; drawUi then draws
  // it. The UI must not change in between.
  bool gatherUi(glm::ivec2 size);
  void drawUi(glm::ivec2 size);
  // The same for the overlays, which lie over the UI: true when an opaque
  // one fills the screen (an ad), so that neither the world nor the UI
  // shows.
  bool gatherOverlays(glm::ivec2 size);
  void drawOverlays(glm::ivec2 size);

 private:
  struct Item {
    UiDrawable drawable;
    SpriteRef sprite;  // null for a plain rectangle, a text or an unknown sprite
  };
  // Where a texture's texels are in the texture now bound to the batch.
  struct Picture {
    Vec4 uv;      // its whole extent: u0, t0 (top), u1, t1 (bottom)
    Vec2 texel;   // the size of one of its texels in uv
    bool opaque;  // every texel fully opaque
  };
  Picture use(const Texture* texture);
  SpriteRef spriteOf(const UiDrawable& d);
  static bool Covers(const Item& item, glm::ivec2 size);
  void image(const Item& item);
  void text(std::string_view text, float size, Vec4 box, TextAnchor alignment, Color color);
  void sliced(Vec4 rect, const Sprite& sprite, const Picture& picture, Color color);
  void filled(const UiDrawable& d, Vec4 uv, bool opaque);
  void radial(const UiDrawable& d, Vec4 uv);
  void overlay(const Overlay& o, glm::ivec2 size);

  Batch& batch_;
  GpuCache& cache_;
  const Font* font_;
  UiAtlas atlas_;
  std::vector<Item> items_;  // this frame's UI, back to front
  std::size_t firstShown_ = 0;
  std::vector<std::pair<int, Overlay>> overlays_;  // this frame's, bottom first
  std::size_t firstOverlay_ = 0;
  std::set<std::string, std::less<>> unknownSprites_;  // warned about once each
};

}  // namespace engine::gl
