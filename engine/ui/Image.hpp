#pragma once
// A picture (a sprite by name, or a plain colour when the sprite is empty).
// A Filled image shows only fillAmount of itself: from the fill origin
// across (Horizontal, Vertical) or round its centre (Radial360).

#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Clamped01.hpp"
#include "engine/ui/EnumCodec.hpp"

namespace engine {

class Image : public Behaviour {
  HOMEDAY_COMPONENT(Image)
 public:
  enum class Type { Simple = 0, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
  // fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

  std::string sprite;
  Color color;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  Clamped01 fillAmount{1};
  bool fillClockwise = true;
  bool raycastTarget = true;

  void reflect(Visitor& v) override;
};

template <>
struct Codec<Image::Type> {
  static constexpr EnumName<Image::Type> kNames[] = {{Image::Type::Simple, "Simple"},
                                                     {Image::Type::Filled, "Filled"}};
  static Json write(Image::Type v, const DumpContext&) { return WriteEnum(v, kNames); }
  static Image::Type read(const Json& j, LoadContext&) { return ReadEnum(j, kNames); }
};

template <>
struct Codec<Image::FillMethod> {
  static constexpr EnumName<Image::FillMethod> kNames[] = {
      {Image::FillMethod::Horizontal, "Horizontal"},
      {Image::FillMethod::Vertical, "Vertical"},
      {Image::FillMethod::Radial360, "Radial360"}};
  static Json write(Image::FillMethod v, const DumpContext&) { return WriteEnum(v, kNames); }
  static Image::FillMethod read(const Json& j, LoadContext&) { return ReadEnum(j, kNames); }
};

}  // namespace engine
