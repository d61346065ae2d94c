/*
 * Packs the font's glyphs and small pictures into one square texture, so that they can be drawn
 * without changing textures. The glyphs take the first rows at construction; pictures follow on
 * shelves, filled left to right, each as high as its tallest picture. place remembers its answer
 * by texture id, and space is never given back.
 */
#include "engine/render/gl/UiAtlas.hpp"

#include <algorithm>

namespace engine::gl {
namespace {

// Uploaded a band of rows at a time, so no full-size RGBA copy is ever made.
constexpr int kBandRows = 64;

// White texels whose alpha is the coverage (so text tints like any
// picture), clear white past its end.
void UploadCoverage(const std::vector<unsigned char>& coverage, int size) {
  // For an atlas 2048 across, a band takes 512 KB where the whole would take 16 MB.
  std::vector<unsigned char> band(std::size_t(size) * kBandRows * 4);
  for (int y0 = 0; y0 < size; y0 += kBandRows) {
    const int n = std::min(kBandRows, size - y0);
    for (std::size_t i = 0; i < std::size_t(size) * n; ++i) {
      const std::size_t at = std::size_t(y0) * size + i;
      band[i * 4 + 0] = band[i * 4 + 1] = band[i * 4 + 2] = 255;
      band[i * 4 + 3] = at < coverage.size() ? coverage[at] : 0;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, size, n, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
  }
}

// The picture with kPadding copies of its edge texels round it.
std::vector<unsigned char> Padded(const Bitmap& image) {
  const int p = UiAtlas::kPadding, w = image.width + 2 * p, h = image.height + 2 * p;
  std::vector<unsigned char> out(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Linear filtering at the picture's edge reads neighbouring texels, so the border repeats
      // the edge to keep other pictures from bleeding in. With p = 2 and a width of 10, x 0 to 2
      // read column 0 and x 11 to 13 read column 9.
      const int sx = std::clamp(x - p, 0, image.width - 1),
                sy = std::clamp(y - p, 0, image.height - 1);
      std::copy_n(&image.pixels[(std::size_t(sy) * image.width + sx) * 4], 4,
                  &out[(std::size_t(y) * w + x) * 4]);
    }
  return out;
}

}  // namespace

UiAtlas::UiAtlas(const std::vector<unsigned char>& glyphCoverage, int size, int usedRows)
    : size_(size), shelfY_(usedRows) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  UploadCoverage(glyphCoverage, size);
  // The default minifying filter expects mipmaps, which this texture does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

UiAtlas::~UiAtlas() {
  glDeleteTextures(1, &texture_);
}

std::optional<Vec4> UiAtlas::place(const Texture& t) {
  auto it = placed_.find(t.id());
  if (it != placed_.end()) return it->second;
  // A refusal is remembered as well, so a picture that did not fit is not tried again in later
  // frames.
  return placed_[t.id()] = pack(t);
}

std::optional<Vec4> UiAtlas::pack(const Texture& t) {
  const int w = t.width() + 2 * kPadding, h = t.height() + 2 * kPadding;
  if (t.width() <= 0 || t.height() <= 0 || t.width() > kLargest || t.height() > kLargest)
    return std::nullopt;
  // With 2000 of 2048 texels used, a padded width of 68 no longer fits and opens a new shelf below
  // the tallest picture of the old one.
  if (shelfX_ + w > size_) {  // start a new shelf below
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return std::nullopt;
  const int x = shelfX_, y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                  Padded(t.image()).data());
  const float s = static_cast<float>(size_);
  // The range leaves out the padding, so only the picture's own texels are addressed: at x = 100 a
  // width of 32 runs from 100 + kPadding to 132 + kPadding, divided by the atlas size.
  return Vec4(float(x + kPadding) / s, float(y + kPadding) / s, float(x + kPadding + t.width()) / s,
              float(y + kPadding + t.height()) / s);
}

}  // namespace engine::gl
