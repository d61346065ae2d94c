#pragma once
// Textures by name. The game's pictures are generated here rather than
// shipped: solid colours ("#ff8800", "white"), "checker", "gradient", UI
// panels ("ui/rounded"), the coin and the menu icons ("icons/star"...).
// The generator code is the source; a picture is made once and shared.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

class Texture {
 public:
  Texture(std::string name, Bitmap image, Vec4 border);
  const std::string& name() const { return name_; }
  const Bitmap& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  // Nine-slice border in pixels (left, bottom, right, top); zero for most.
  Vec4 border() const { return border_; }
  // Unique per texture object; the GL backend keys its uploads on it.
  std::uint64_t id() const { return id_; }
  // Some pixel is not fully opaque, so what it covers must be drawn blended.
  bool hasTransparency() const { return transparent_; }

 private:
  std::string name_;
  Bitmap image_;
  Vec4 border_;
  std::uint64_t id_;
  bool transparent_;
};

using TextureRef = std::shared_ptr<const Texture>;

class Textures {
 public:
  // The texture generated for `name`, made on first use; null for a name no
  // generator knows.
  static TextureRef Find(std::string_view name);
  // Names with a fixed generator (parametrised forms such as "#rrggbb" and
  // "checker:#a:#b" are not listed).
  static std::vector<std::string> Names();
};

// Scene files name textures: "checker", "icons/star", "#ff0000"; null for none.
template <>
struct Codec<TextureRef> {
  static Json write(const TextureRef& t, const DumpContext&);
  static TextureRef read(const Json& j, LoadContext&);
};

}  // namespace engine
