#pragma once
// One texture for what the UI draws: the font's glyphs, and below them the
// UI's pictures (panels, icons, plain colours), each placed on first use.
// Texts and images then share one texture, so the UI goes out in a few
// draw calls instead of one per change of picture. A picture too large for
// the space left keeps a texture of its own.

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace engine::gl {

class UiAtlas {
 public:
  // A `size` x `size` atlas whose top `usedRows` rows hold `glyphCoverage`
  // (one byte a texel, white glyphs with that alpha; may be empty).
  UiAtlas(const std::vector<unsigned char>& glyphCoverage, int size, int usedRows);
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  GLuint texture() const { return texture_; }
  // The picture's texels in the atlas as (u0, t0 top, u1, t1 bottom); null
  // when it does not fit.
  std::optional<Vec4> place(const Texture& t);

  // Each picture is framed by copies of its edge texels, so filtering at
  // its border reads what clamping to its edge would.
  static constexpr int kPadding = 2;
  // Larger pictures are not worth the atlas' space.
  static constexpr int kLargest = 256;

 private:
  std::optional<Vec4> pack(const Texture& t);

  GLuint texture_ = 0;
  int size_;
  int shelfX_ = 0, shelfY_, shelfHeight_ = 0;  // the row of pictures being filled
  std::unordered_map<std::uint64_t, std::optional<Vec4>> placed_;
};

}  // namespace engine::gl
