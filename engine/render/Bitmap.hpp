#pragma once
// An RGBA8 picture in memory, rows top to bottom: what generated textures
// are made of and what a screen capture writes to disk.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  Bitmap() = default;
  Bitmap(int w, int h, Color fill = Color::clear());

  Color at(int x, int y) const;
  void set(int x, int y, Color c);
  // Reverses the row order (GL reads rows bottom to top).
  void flipRows();
};

// Writes a PNG; false with `error` set when the file cannot be written.
bool WritePng(const Bitmap& image, const std::filesystem::path& path, std::string& error);

}  // namespace engine
