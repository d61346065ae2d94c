/*
 * Makes one shared sprite per texture name, covering the whole texture, and saves or loads sprites
 * by that name. Find builds on the texture cache and keeps its own map under its own mutex.
 */
#include "engine/render/Sprite.hpp"

#include <map>
#include <mutex>

namespace engine {

SpriteRef Sprites::Find(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, SpriteRef, std::less<>> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  TextureRef texture = Textures::Find(name);
  // Failures are not cached, so an unknown name is looked up afresh next time.
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  sprite->texture = texture;
  sprite->rect = Vec4(0, 0, texture->width(), texture->height());
  sprite->border = texture->border();
  cache.emplace(sprite->name, sprite);
  return sprite;
}

Json Codec<SpriteRef>::write(const SpriteRef& s, const DumpContext&) {
  return s ? Json(s->name) : Json(nullptr);
}

SpriteRef Codec<SpriteRef>::read(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  // The texture codec names the problem and lists the known pictures.
  const TextureRef texture = Codec<TextureRef>::read(j, ctx);
  // The texture is not null here: null JSON has returned above, and an unknown name throws in the
  // texture codec.
  return Sprites::Find(texture->name());
}

}  // namespace engine
