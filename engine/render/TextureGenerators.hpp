#pragma once
// The procedural pictures behind Textures::Find.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

struct GeneratedPicture {
  Bitmap image;
  Vec4 border{0, 0, 0, 0};  // nine-slice border in pixels
};

// Nothing for a name no generator knows. Throws FieldError for a known form
// with bad parameters ("checker:#zz").
std::optional<GeneratedPicture> GeneratePicture(std::string_view name);
std::vector<std::string> GeneratedPictureNames();

}  // namespace engine
