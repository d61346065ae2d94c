/*
 * Turns picture names into shared, immutable textures. Find looks in a process-wide cache and
 * calls the generators on a miss; the JSON codec stores just the name and goes back through Find
 * on loading.
 */
#include "engine/render/Texture.hpp"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/render/TextureGenerators.hpp"

namespace engine {
namespace {

// Atomic because the Texture constructor is public and can run without the cache lock.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

struct TextureCache {
  std::mutex mutex;
  std::map<std::string, TextureRef, std::less<>> byName;
};

TextureCache& Cache() {
  static TextureCache cache;
  return cache;
}

std::string JoinNames() {
  std::string out;
  for (const auto& n : Textures::Names()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

Texture::Texture(std::string name, Bitmap image, Vec4 border)
    : name_(std::move(name)), image_(std::move(image)), border_(border), id_(NextTextureId()) {
  transparent_ = false;
  // Pixels are four bytes each with alpha last, so this visits bytes 3, 7, 11 and so on, stopping
  // at the first below 255.
  for (std::size_t i = 3; i < image_.pixels.size(); i += 4)
    if (image_.pixels[i] < 255) {
      transparent_ = true;
      break;
    }
}

TextureRef Textures::Find(std::string_view name) {
  TextureCache& cache = Cache();
  // Held while the picture is generated, so two threads asking for one new name cannot both make
  // it. If the generator throws, the guard unlocks and nothing is cached.
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.byName.find(name); it != cache.byName.end()) return it->second;
  auto picture = GeneratePicture(name);
  if (!picture) return nullptr;
  auto texture = std::make_shared<const Texture>(std::string(name), std::move(picture->image),
                                                 picture->border);
  cache.byName.emplace(std::string(name), texture);
  return texture;
}

std::vector<std::string> Textures::Names() {
  return GeneratedPictureNames();
}

Json Codec<TextureRef>::write(const TextureRef& t, const DumpContext&) {
  return t ? Json(t->name()) : Json(nullptr);
}

TextureRef Codec<TextureRef>::read(const Json& j, LoadContext&) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) detail::Expected("a texture name", j);
  const std::string name = j.get<std::string>();
  if (TextureRef t = Textures::Find(name)) return t;
  // The parametrised forms are spelled out by hand because JoinNames covers just the fixed table.
  throw FieldError("unknown texture \"" + name + "\" (known: " + JoinNames() +
                   ", \"#rrggbb\", \"checker:#a:#b\", \"gradient:#top:#bottom\")");
}

}  // namespace engine
