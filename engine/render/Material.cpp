/*
 * Keeps a material's colours and textures by slot and converts materials to and from JSON. Named
 * materials come from a table that creates an entry on first request, so a name can be used before
 * its definition is read; the definition later fills that same object. Errors collect the path of
 * keys as they travel up through the readers.
 */
#include "engine/render/Material.hpp"

namespace engine {

void Material::SetColor(std::string_view slot, Color c) {
  // The main colour lives in the public field and not in the map, so direct writes and slot access
  // see one value.
  if (slot == kColor)
    color = c;
  else
    colors_[std::string(slot)] = c;
}

Color Material::GetColor(std::string_view slot) const {
  if (slot == kColor) return color;
  auto it = colors_.find(slot);
  return it == colors_.end() ? Color::clear() : it->second;
}

void Material::SetTexture(std::string_view slot, TextureRef texture) {
  // Erasing keeps null textures out of the map, which lets the JSON writer call name() on each
  // entry.
  if (texture)
    textures_[std::string(slot)] = std::move(texture);
  else if (auto it = textures_.find(slot); it != textures_.end())
    textures_.erase(it);
}

TextureRef Material::GetTexture(std::string_view slot) const {
  auto it = textures_.find(slot);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::CopyPropertiesFrom(const Material& other) {
  color = other.color;
  colors_ = other.colors_;
  textures_ = other.textures_;
}

MaterialRef Materials::shared(std::string_view name) {
  auto it = byName_.find(name);
  // The table is searched with the view itself; a string is built only for a new name.
  if (it == byName_.end())
    it = byName_.emplace(std::string(name), std::make_shared<Material>(std::string(name))).first;
  return it->second;
}

Json Codec<MaterialRef>::write(const MaterialRef& m, const DumpContext& ctx) {
  if (!m) return nullptr;
  Json out = Json::object();
  if (!m->name().empty()) out["name"] = m->name();
  out["color"] = Codec<Color>::write(m->color, ctx);
  Json textures = Json::object();
  for (const auto& [slot, texture] : m->textures()) textures[slot] = texture->name();
  out["textures"] = textures;
  return out;
}

namespace {

void ReadProperties(Material& m, const Json& j, LoadContext& ctx) {
  for (const auto& [key, value] : j.items()) {
    try {
      if (key == "name") continue;
      if (key == "color") {
        m.color = Codec<Color>::read(value, ctx);
      } else if (key == "textures") {
        if (!value.is_object()) detail::Expected("an object of texture slots", value);
        for (const auto& [slot, name] : value.items()) {
          try {
            m.SetTexture(slot, Codec<TextureRef>::read(name, ctx));
          } catch (FieldError& e) {
            // Adds the slot here; the outer handler then adds "textures", so the error names both.
            e.prefix(slot);
            throw;
          }
        }
      } else {
        throw FieldError("unknown material property (known: name, color, textures)");
      }
    } catch (FieldError& e) {
      e.prefix(key);
      throw;
    }
  }
}

}  // namespace

MaterialRef Codec<MaterialRef>::read(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (j.is_string()) return Materials::current().shared(j.get<std::string>());
  if (!j.is_object())
    detail::Expected("a material name or {\"color\": ..., \"textures\": {...}}", j);
  // Read completely before touching a shared material, so a broken file
  // leaves the one already in use as it was.
  Material parsed;
  ReadProperties(parsed, j, ctx);
  auto name = j.find("name");
  // Without a name the result stays out of the shared table and each read makes a new object.
  if (name == j.end()) return std::make_shared<Material>(parsed);
  if (!name->is_string()) {
    FieldError e("expected a material name, got " + name->dump());
    e.prefix("name");
    throw e;
  }
  MaterialRef shared = Materials::current().shared(name->get<std::string>());
  // Copying into the existing object lets everyone holding it see the change. Properties the JSON
  // leaves out are replaced too: without "textures", the shared material ends up with none.
  shared->CopyPropertiesFrom(parsed);
  return shared;
}

}  // namespace engine
