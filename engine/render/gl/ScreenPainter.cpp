/*
 * Works out which UI elements and overlays can be seen and turns them into textured rectangles and
 * triangles for the shared batch. A gather call stores the frame's list and the index of the
 * topmost element that covers the screen; the matching draw call starts there and goes on to the
 * front. Textures for pictures pass through use, which selects the atlas when the picture fits and
 * the texture itself otherwise, and reports where its texels lie. Blending and depth state are
 * left to the caller.
 */
#include "engine/render/gl/ScreenPainter.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Sprite.hpp"

namespace engine::gl {
namespace {

// Lower left corner first, then width and height; the methods below take their boxes in this form.
Vec4 ToBox(const ScreenRect& r) {
  return {r.min.x, r.min.y, r.size().x, r.size().y};
}

// The sprite's part of the picture of its texture at `uv` (u0, t0 top, u1,
// t1 bottom), in the same terms.
Vec4 UvOf(const Sprite& s, Vec4 uv) {
  // Maps the sprite's texel rectangle into the range its texture occupies. If the texture spans u
  // 0.5 to 0.75 and the sprite starts at texel 64 of 256, its left edge is 0.5 + 0.25 * 0.25 =
  // 0.5625.
  const float w = static_cast<float>(s.texture->width()),
              h = static_cast<float>(s.texture->height());
  const Vec2 k(uv.z - uv.x, uv.w - uv.y);
  return {uv.x + s.rect.x / w * k.x, uv.y + s.rect.y / h * k.y,
          uv.x + (s.rect.x + s.rect.z) / w * k.x, uv.y + (s.rect.y + s.rect.w) / h * k.y};
}

std::vector<unsigned char> GlyphCoverage(Font* font) {
  return font ? font->takeCoverage() : std::vector<unsigned char>{};
}

// -1 / 0 / 1 for left-centre-right and bottom-middle-top.
std::pair<int, int> AlignmentOf(TextAnchor a) {
  // Relies on the anchors being numbered row by row from the upper left: value 5 gives 5 % 3 - 1 =
  // 1 and 1 - 5 / 3 = 0, which is right and middle.
  const int i = static_cast<int>(a);
  return {i % 3 - 1, 1 - i / 3};
}

}  // namespace

// Pictures are packed from the row after the last one the glyphs use. Without a font that is row
// 0, and the atlas starts out clear.
ScreenPainter::ScreenPainter(Batch& batch, GpuCache& cache, Font* font)
    : batch_(batch),
      cache_(cache),
      font_(font),
      atlas_(GlyphCoverage(font), Font::kAtlasSize, font ? font->usedRows() : 0) {}

ScreenPainter::Picture ScreenPainter::use(const Texture* texture) {
  // Null stands for the white texture, so a plain rectangle takes its colour from the vertices
  // alone.
  const Texture& t = texture ? *texture : *GpuCache::white();
  const Vec2 size(static_cast<float>(t.width()), static_cast<float>(t.height()));
  // The returned coordinates hold only for the texture selected here, so the caller must draw
  // before the next use. A picture 64 texels wide in an atlas 2048 across spans 0.03125 in u,
  // which makes one texel 1/2048.
  if (const auto uv = atlas_.place(t)) {
    batch_.setTexture(atlas_.texture());
    return {*uv, Vec2(uv->z - uv->x, uv->w - uv->y) / size, !t.hasTransparency()};
  }
  batch_.setTexture(cache_.texture(t));
  return {Vec4(0, 0, 1, 1), Vec2(1) / size, !t.hasTransparency()};
}

SpriteRef ScreenPainter::spriteOf(const UiDrawable& d) {
  if (d.kind != UiDrawable::Kind::Image || d.sprite.empty()) return nullptr;
  SpriteRef sprite = Sprites::Find(d.sprite);
  // emplace reports true only for a name not yet in the set, so the warning does not repeat every
  // frame.
  if (!sprite && unknownSprites_.emplace(d.sprite).second)
    Log::Warning(d.object->name + ": unknown sprite \"" + std::string(d.sprite) +
                 "\", drawn as a plain rectangle");
  return sprite;
}

bool ScreenPainter::Covers(const Item& item, glm::ivec2 size) {
  const UiDrawable& d = item.drawable;
  // An image without a sprite is plain white and so counts as opaque when its colour is. Other
  // image types are not trusted to fill their rectangle, and a false answer only costs extra
  // drawing.
  const bool opaque = d.kind == UiDrawable::Kind::Image && d.type == Image::Type::Simple &&
                      d.color.a >= 1 && !(item.sprite && item.sprite->texture->hasTransparency());
  return opaque && d.rect.min.x <= 0 && d.rect.min.y <= 0 && d.rect.max.x >= float(size.x) &&
         d.rect.max.y >= float(size.y);
}

bool ScreenPainter::gatherUi(glm::ivec2 size) {
  items_.clear();
  firstShown_ = 0;
  bool covered = false;
  ForEachDrawable([&](const UiDrawable& d) {
    // Looked up before the transparency test, so an unknown name is logged even while its element
    // is invisible.
    SpriteRef sprite = spriteOf(d);
    if (d.color.a <= 0) return;  // blended over what is there, it changes nothing
    items_.push_back({d, std::move(sprite)});
    if (Covers(items_.back(), size)) {
      // A later element lies on top, so the last one that covers wins: with covers at 2 and 4,
      // drawing starts at 4.
      firstShown_ = items_.size() - 1;
      covered = true;
    }
  });
  return covered;
}

void ScreenPainter::drawUi(glm::ivec2 size) {
  // One unit is one pixel and y grows upwards, unlike t in the textures.
  batch_.begin(glm::ortho(0.f, float(size.x), 0.f, float(size.y)));
  for (std::size_t i = firstShown_; i < items_.size(); ++i) {
    const UiDrawable& d = items_[i].drawable;
    if (d.kind == UiDrawable::Kind::Image)
      image(items_[i]);
    else
      text(d.text, d.fontSize, ToBox(d.rect), d.alignment, d.color);
  }
  batch_.flush();
}

void ScreenPainter::image(const Item& item) {
  const UiDrawable& d = item.drawable;
  const Sprite* sprite = item.sprite.get();
  const Picture picture = use(sprite ? sprite->texture.get() : nullptr);
  const Vec4 uv = sprite ? UvOf(*sprite, picture.uv) : picture.uv;
  // A fill takes precedence over a border, so a filled image is cropped and not sliced. Otherwise
  // any sprite with a border is sliced, whatever the image's type says.
  if (d.type == Image::Type::Filled) return filled(d, uv, picture.opaque);
  if (sprite && sprite->border != Vec4(0)) return sliced(ToBox(d.rect), *sprite, picture, d.color);
  batch_.rect(ToBox(d.rect), uv, d.color, picture.opaque);
}

void ScreenPainter::sliced(Vec4 r, const Sprite& s, const Picture& picture, Color color) {
  // Corners keep their pixel size (scaled with the screen), edges stretch.
  const float scale = Screen::height() / 720.f;
  const Vec4 uv = UvOf(s, picture.uv);
  const Vec2 texel = picture.texel;
  // On a screen 1440 high the scale is 2, so a border of 12 texels becomes 24 pixels. Half the
  // rectangle is the limit, so that opposite corners meet instead of overlapping: in a width of 30
  // each gets at most 15.
  const float left = std::min(s.border.x * scale, r.z / 2),
              right = std::min(s.border.z * scale, r.z / 2);
  const float bottom = std::min(s.border.y * scale, r.w / 2),
              top = std::min(s.border.w * scale, r.w / 2);
  const float xs[4] = {r.x, r.x + left, r.x + r.z - right, r.x + r.z};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.w - top, r.y + r.w};
  // Texture cuts use the unscaled border, since they are counted in texels. ts runs from bottom to
  // top to match ys, hence its falling values.
  const float us[4] = {uv.x, uv.x + s.border.x * texel.x, uv.z - s.border.z * texel.x, uv.z};
  const float ts[4] = {uv.w, uv.w - s.border.y * texel.y, uv.y + s.border.w * texel.y, uv.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Borders of zero, or corners that meet in the middle, leave cells without area.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      batch_.rect({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                  {us[x], ts[y + 1], us[x + 1], ts[y]}, color, picture.opaque);
    }
}

void ScreenPainter::filled(const UiDrawable& d, Vec4 uv, bool opaque) {
  // Rectangle and texture range shrink together, so the picture is cropped rather than squeezed.
  const float f = std::clamp(d.fillAmount, 0.f, 1.f);
  if (f <= 0) return;
  Vec4 r = ToBox(d.rect), u = uv;
  switch (d.fillMethod) {
    case Image::FillMethod::Horizontal:
      if (d.fillOrigin == Image::Right) {
        // Uses the full width, so r.z may shrink only afterwards. With x = 100, width 200 and f =
        // 0.25 from the right, x becomes 250 and the width 50, and a u range of 0 to 1 becomes
        // 0.75 to 1.
        r.x += r.z * (1 - f);
        u.x = Lerp(uv.z, uv.x, f);
      } else {
        u.z = Lerp(uv.x, uv.z, f);
      }
      r.z *= f;
      return batch_.rect(r, u, d.color, opaque);
    case Image::FillMethod::Vertical:
      // r.y is the lower edge but uv.y the upper one, so filling from the top raises r.y and draws
      // in uv.w.
      if (d.fillOrigin == Image::Top) {
        r.y += r.w * (1 - f);
        u.w = Lerp(uv.y, uv.w, f);
      } else {
        u.y = Lerp(uv.w, uv.y, f);
      }
      r.w *= f;
      return batch_.rect(r, u, d.color, opaque);
    case Image::FillMethod::Radial360:
      return radial(d, uv);
  }
}

void ScreenPainter::radial(const UiDrawable& d, Vec4 uv) {
  const Vec4 r = ToBox(d.rect);
  const Vec2 centre(r.x + r.z / 2, r.y + r.w / 2), half(r.z / 2, r.w / 2);
  // The origin's direction: bottom, right, top, left.
  constexpr float kOrigins[] = {-90, 0, 90, 180};
  const float start = kOrigins[std::clamp(d.fillOrigin, 0, 3)];
  // Angles grow anticlockwise, so a clockwise fill sweeps negatively: from 90 with an amount of
  // 0.25 it runs to 0, from the top to the right.
  const float sweep = 360 * std::clamp(d.fillAmount, 0.f, 1.f) * (d.fillClockwise ? -1 : 1);
  // Sample the sweep finely and at every rectangle corner inside it, so the
  // pie's edge follows the rectangle exactly.
  std::vector<float> angles;
  constexpr int kSteps = 64;
  for (int i = 0; i <= kSteps; ++i) angles.push_back(start + sweep * i / kSteps);
  const float cornerAngle = std::atan2(half.y, half.x) * kRad2Deg;
  for (float corner : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle})
    for (float turn : {-360.f, 0.f, 360.f}) {
      // The corners are given as 0 to 360 but the sweep may lie outside that: from -90 to 0 it
      // contains the corner at 315 as -45.
      const float a = corner + turn;
      // Negative only strictly between the two ends, whichever way the sweep runs. For start 90
      // and sweep -90, 45 gives -45 * 45 and is kept, while 135 gives 45 * 135 and is not.
      if ((a - start) * (a - start - sweep) < 0) angles.push_back(a);
    }
  // The corners were appended at the end and must fall between the steps, or the triangles would
  // overlap. Sorting also puts a clockwise sweep in rising order.
  std::sort(angles.begin(), angles.end());
  auto vertex = [&](float degrees) {
    const Vec2 dir(std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad));
    // The ray stops at the nearer side. With half sizes 100 and 50 at 45 degrees the distances are
    // about 141 and 71, so it ends on the top edge at (50, 50) from the centre. The large value
    // stands in where the ray runs parallel to a side.
    const float t = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                             std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
    const Vec2 p = centre + dir * t;
    const Vec2 k = (p - Vec2(r.x, r.y)) / Vec2(r.z, r.w);  // 0..1 across the rectangle
    return BatchVertex{Vec3(p, 0), {Lerp(uv.x, uv.z, k.x), Lerp(uv.w, uv.y, k.y)}, d.color.vec()};
  };
  const BatchVertex c{Vec3(centre, 0), {(uv.x + uv.z) / 2, (uv.y + uv.w) / 2}, d.color.vec()};
  for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    batch_.triangle(c, vertex(angles[i]), vertex(angles[i + 1]));
}

void ScreenPainter::text(std::string_view s, float size, Vec4 box, TextAnchor alignment,
                         Color color) {
  if (!font_ || s.empty() || size <= 0) return;
  const auto [h, v] = AlignmentOf(alignment);
  // Glyphs exist only in the atlas, and the picture drawn before may have selected another
  // texture.
  batch_.setTexture(atlas_.texture());
  for (const GlyphQuad& q : font_->layout({s, size, box, h, v, true}))
    batch_.rect(q.rect, q.uv, color);
}

bool ScreenPainter::gatherOverlays(glm::ivec2 size) {
  overlays_ = Overlays::current().shown();
  firstOverlay_ = 0;
  bool covered = false;
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    const Overlay& o = overlays_[i].second;
    // Neither a banner nor a see-through overlay may hide what is below, so the search passes over
    // them.
    if (o.banner || o.color.a < 1) continue;
    const Vec4 panel = LayoutOverlay(o, Vec2(size)).panel;
    if (panel.x <= 0 && panel.y <= 0 && panel.x + panel.z >= float(size.x) &&
        panel.y + panel.w >= float(size.y)) {
      firstOverlay_ = i;
      covered = true;
    }
  }
  return covered;
}

void ScreenPainter::drawOverlays(glm::ivec2 size) {
  if (firstOverlay_ >= overlays_.size()) return;
  batch_.begin(glm::ortho(0.f, float(size.x), 0.f, float(size.y)));
  for (std::size_t i = firstOverlay_; i < overlays_.size(); ++i) overlay(overlays_[i].second, size);
  batch_.flush();
}

void ScreenPainter::overlay(const Overlay& o, glm::ivec2 size) {
  const OverlayLayout l = LayoutOverlay(o, Vec2(size));
  const Picture plain = use(nullptr);
  batch_.rect(l.panel, plain.uv, o.color, plain.opaque);
  const Color ink = Color::white();
  const float titleHalf = l.titleSize;
  text(o.title, l.titleSize, {l.panel.x, l.titleCentre.y - titleHalf, l.panel.z, titleHalf * 2},
       TextAnchor::MiddleCenter, ink);
  text(o.body, l.bodySize, l.bodyBox, o.banner ? TextAnchor::MiddleCenter : TextAnchor::UpperCenter,
       ink);
  // The box ends at cornerAt.x and reaches 40% of the panel's width to the left, so right
  // alignment pins the text to that point; it hangs below cornerAt.y.
  const float cornerWidth = l.panel.z * 0.4f;
  text(o.corner, l.cornerSize,
       {l.cornerAt.x - cornerWidth, l.cornerAt.y - l.cornerSize * 1.5f, cornerWidth,
        l.cornerSize * 1.5f},
       TextAnchor::MiddleRight, ink);
  const SpriteRef panel = Sprites::Find("ui/rounded");
  for (std::size_t i = 0; i < o.buttons.size(); ++i) {
    // use is called again for each button because the label drawn in between selects the atlas,
    // which need not hold this sprite.
    sliced(l.buttons[i], *panel, use(panel->texture.get()), {0.95f, 0.95f, 0.95f, 1});
    text(o.buttons[i].label, l.buttonTextSize, l.buttons[i], TextAnchor::MiddleCenter,
         {0.1f, 0.1f, 0.12f, 1});
  }
}

}  // namespace engine::gl
