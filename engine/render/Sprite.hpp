#pragma once
// A sprite: a generated texture (or part of one) drawn flat, by UI images
// and sprite renderers. Sprites are named like their texture ("icons/star",
// "ui/rounded"); a panel sprite keeps its texture's nine-slice border.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.hpp"

namespace engine {

struct Sprite {
  std::string name;
  TextureRef texture;
  Vec4 rect{0, 0, 0, 0};    // pixels in the texture: x, y (from the top), width, height
  Vec4 border{0, 0, 0, 0};  // nine-slice border in pixels: left, bottom, right, top
  float pixelsPerUnit = 100;
  // Size in world units when a sprite renderer shows it.
  Vec2 worldSize() const { return Vec2(rect.z, rect.w) / pixelsPerUnit; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

class Sprites {
 public:
  // The sprite over the whole texture of the same name; null when unknown.
  static SpriteRef Find(std::string_view name);
};

template <>
struct Codec<SpriteRef> {
  static Json write(const SpriteRef& s, const DumpContext&);
  static SpriteRef read(const Json& j, LoadContext& ctx);
};

}  // namespace engine
