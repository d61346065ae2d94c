#pragma once
// The game's font (DejaVu Sans) baked once into a glyph atlas with
// stb_truetype, and text laid out into a box: word wrap, nine alignments,
// y up like the screen. The atlas is a coverage map (one byte a texel),
// handed over once to be uploaded; the glyph metrics stay.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine::gl {

struct GlyphQuad {
  Vec4 rect;  // x, y, w, h on the screen
  Vec4 uv;    // u0, t0 (top), u1, t1 (bottom) in the atlas
};

struct TextLayoutRequest {
  std::string_view text;
  float fontSize = 14;
  Vec4 box{0, 0, 0, 0};  // x, y, w, h
  int horizontal = 0;    // -1 left, 0 centre, 1 right
  int vertical = 0;      // -1 bottom, 0 middle, 1 top
  bool wrap = true;
};

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Throws std::runtime_error when the file is missing or not a font.
  explicit Font(const std::string& path = kDefaultPath);

  static constexpr int kAtlasSize = 1024;
  // The glyphs' coverage, kAtlasSize rows of kAtlasSize bytes from the top;
  // empty once taken.
  std::vector<unsigned char> takeCoverage() { return std::move(coverage_); }
  // The atlas rows from the top that glyphs occupy; those below are free.
  int usedRows() const { return usedRows_; }
  std::vector<GlyphQuad> layout(const TextLayoutRequest& request) const;
  float lineHeight(float fontSize) const { return lineHeight_ * fontSize / kBakeSize; }
  float measure(std::string_view line, float fontSize) const;

 private:
  static constexpr float kBakeSize = 48;
  static constexpr int kFirst = 32, kCount = 224;
  struct Glyph {
    float x0, y0, x1, y1;            // atlas pixels
    float xoff, yoff, xoff2, yoff2;  // offsets from the pen at bake size, y down
    float advance;
  };
  const Glyph& glyph(char32_t c) const;
  std::vector<std::vector<char32_t>> wrapLines(std::string_view text, float fontSize, float width,
                                               bool wrap) const;
  float width(const std::vector<char32_t>& line, float fontSize) const;

  std::vector<unsigned char> coverage_;
  int usedRows_ = 0;
  std::vector<Glyph> glyphs_;
  float ascent_ = 0, lineHeight_ = 0;  // at bake size
};

}  // namespace engine::gl
