/*
 * Turns a TrueType file into a one-channel glyph atlas and a table of metrics, then answers text
 * queries from that table. The constructor does the baking and fills glyphs_ in code point order,
 * which glyph() relies on to index by subtraction. Text comes in as UTF-8, is decoded to code
 * points, split into lines and placed as textured quads. Metrics stay at kBakeSize and are scaled
 * to the requested size in each query.
 */
#include "engine/render/gl/Font.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine::gl {
namespace {

// A byte that cannot start a sequence, or a sequence cut off by the end of the string, gives one
// '?' and moves on a single byte, so decoding continues with the next byte.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80         ? 0
                      : (b >> 5) == 6  ? 1
                      : (b >> 4) == 14 ? 2
                      : (b >> 3) == 30 ? 3
                                       : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three following
    // bytes. For C3 A9, 0xC3 & 0x1f is 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

}  // namespace

Font::Font(const std::string& path) : coverage_(std::size_t(kAtlasSize) * kAtlasSize) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the font " + path);
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    throw std::runtime_error(path + " is not a TrueType font");
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = ascent * scale;
  // stb_truetype gives descent as negative below the baseline, so subtracting it adds to the
  // height.
  lineHeight_ = (ascent - descent + gap) * scale;

  std::vector<stbtt_packedchar> packed(kCount);
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, coverage_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
  // Oversampling doubles a glyph's texels each way, while its offsets and advance stay in pixels
  // at kBakeSize.
  stbtt_PackSetOversampling(&pack, 2, 2);
  stbtt_PackFontRange(&pack, ttf.data(), 0, kBakeSize, kFirst, kCount, packed.data());
  stbtt_PackEnd(&pack);

  for (const auto& p : packed) {
    usedRows_ = std::max(usedRows_, int(p.y1) + 1);
    glyphs_.push_back({float(p.x0), float(p.y0), float(p.x1), float(p.y1), p.xoff, p.yoff, p.xoff2,
                       p.yoff2, p.xadvance});
  }
}

const Font::Glyph& Font::glyph(char32_t c) const {
  // Codes outside 32 to 255 fall back to '?', entry 31 of the table.
  if (c < char32_t(kFirst) || c >= char32_t(kFirst + kCount)) c = U'?';
  return glyphs_[c - kFirst];
}

float Font::width(const std::vector<char32_t>& line, float fontSize) const {
  float w = 0;
  for (char32_t c : line) w += glyph(c).advance;
  return w * fontSize / kBakeSize;
}

// Expects a single line: a newline is not split here and counts as wide as '?'.
float Font::measure(std::string_view line, float fontSize) const {
  return width(DecodeUtf8(line), fontSize);
}

std::vector<std::vector<char32_t>> Font::wrapLines(std::string_view text, float fontSize,
                                                   float maxWidth, bool wrap) const {
  // Starting with one line means empty text still yields one empty line.
  std::vector<std::vector<char32_t>> lines(1);
  std::size_t lastSpace = std::string::npos;
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U'\n') {
      lines.emplace_back();
      lastSpace = std::string::npos;
      continue;
    }
    auto& line = lines.back();
    line.push_back(c);
    if (c == U' ') lastSpace = line.size() - 1;
    // A lone character stays even when too wide; otherwise a very narrow box would leave an empty
    // line before it.
    if (!wrap || maxWidth <= 0 || width(line, fontSize) <= maxWidth || line.size() == 1) continue;
    // Break at the last blank; a single long word breaks where it overflows.
    std::vector<char32_t> rest;
    // If the d of "ab cd" overflows, lastSpace is 2: "ab" stays, "cd" moves down and the blank is
    // dropped.
    if (lastSpace != std::string::npos) {
      rest.assign(line.begin() + lastSpace + 1, line.end());
      line.resize(lastSpace);
    } else {
      rest.push_back(line.back());
      line.pop_back();
    }
    lines.push_back(std::move(rest));
    lastSpace = std::string::npos;
  }
  return lines;
}

std::vector<GlyphQuad> Font::layout(const TextLayoutRequest& r) const {
  std::vector<GlyphQuad> quads;
  const float scale = r.fontSize / kBakeSize;
  const auto lines = wrapLines(r.text, r.fontSize, r.box.z, r.wrap);
  const float lineH = lineHeight_ * scale;
  // For a box at y 0 with height 100 and a total of 40, the top below is 100, 40 or 70 for top,
  // bottom and middle.
  const float total = lineH * static_cast<float>(lines.size());
  // The top of the first line, from the vertical alignment.
  const float top = r.vertical > 0   ? r.box.y + r.box.w
                    : r.vertical < 0 ? r.box.y + total
                                     : r.box.y + (r.box.w + total) * 0.5f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float w = width(lines[i], r.fontSize);
    float pen = r.horizontal < 0   ? r.box.x
                : r.horizontal > 0 ? r.box.x + r.box.z - w
                                   : r.box.x + (r.box.z - w) * 0.5f;
    const float baseline = top - static_cast<float>(i) * lineH - ascent_ * scale;
    for (char32_t c : lines[i]) {
      const Glyph& g = glyph(c);
      if (g.x1 > g.x0) {
        const float x0 = pen + g.xoff * scale, x1 = pen + g.xoff2 * scale;
        // Glyph offsets count downwards and the screen upwards, so yoff, the glyph's upper edge,
        // gives the larger y1.
        const float y1 = baseline - g.yoff * scale, y0 = baseline - g.yoff2 * scale;
        quads.push_back(
            {{x0, y0, x1 - x0, y1 - y0},
             {g.x0 / kAtlasSize, g.y0 / kAtlasSize, g.x1 / kAtlasSize, g.y1 / kAtlasSize}});
      }
      pen += g.advance * scale;
    }
  }
  return quads;
}

}  // namespace engine::gl
