#pragma once
// Materials: a colour and named texture slots ("_MainTex", the detail slots
// "_DETAIL_MULX2" / "_Detail_Mulx2"...). A material named in scene data is
// shared: every renderer and game field that names it holds the same one, so
// changing its texture changes everything that wears it. A material written
// inline without a name belongs to its renderer alone.
//
// Scene data:  "material": "mother"
//              "material": {"name": "mother", "color": "#ff0000",
//                           "textures": {"_MainTex": "checker"}}
//              "material": {"color": [1, 0, 0]}          (private)

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class Material {
 public:
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kColor = "_Color";

  explicit Material(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // "_Color" is the main colour; other colour slots are kept by name.
  Color color = Color::white();
  void SetColor(std::string_view slot, Color c);
  Color GetColor(std::string_view slot) const;
  // A null texture empties the slot.
  void SetTexture(std::string_view slot, TextureRef texture);
  // Null when the slot is empty.
  TextureRef GetTexture(std::string_view slot) const;
  bool HasTexture(std::string_view slot) const { return GetTexture(slot) != nullptr; }
  TextureRef mainTexture() const { return GetTexture(kMainTex); }
  void setMainTexture(TextureRef t) { SetTexture(kMainTex, std::move(t)); }
  const std::map<std::string, TextureRef, std::less<>>& textures() const { return textures_; }
  // Copies colours and textures (not the name).
  void CopyPropertiesFrom(const Material& other);

 private:
  std::string name_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TextureRef, std::less<>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

// The shared materials of the running world, by name.
class Materials final : public Service {
 public:
  // The material called `name`, made (white, no textures) on first use.
  MaterialRef shared(std::string_view name);
  static Materials& current() { return World::current().service<Materials>(); }

 private:
  std::map<std::string, MaterialRef, std::less<>> byName_;
};

template <>
struct Codec<MaterialRef> {
  static Json write(const MaterialRef& m, const DumpContext& ctx);
  static MaterialRef read(const Json& j, LoadContext& ctx);
};

}  // namespace engine
