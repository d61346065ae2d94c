/*
 * Stores colours as four bytes per pixel and writes them out as PNG. Channels are clamped and
 * rounded on the way in, so a colour read back can differ slightly from the one set. Pixel access
 * does no bounds check: callers must keep x and y inside the picture.
 */
#include "engine/render/Bitmap.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
  // Rounds to nearest: 0.5 becomes 127.5 and is stored as 128. Without the clamp, 1.2 would not
  // fit in a byte.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

Bitmap::Bitmap(int w, int h, Color fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set(x, y, fill);
}

Color Bitmap::at(int x, int y) const {
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Bitmap::set(int x, int y, Color c) {
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Bitmap::flipRows() {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows pairwise towards the middle; with an odd height the centre row stays put.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &pixels[y * row];
    std::uint8_t* b = &pixels[(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

bool WritePng(const Bitmap& image, const std::filesystem::path& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "empty image";
    return false;
  }
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                      image.width * 4)) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
