/*
 * Holds what a label shows and how as plain data; the class does no drawing itself. Its alignment
 * travels to and from JSON by name, through one table next to the enum.
 */
#pragma once
// A text label. fontSize is in canvas units; the drawing list gives it in pixels.

#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/EnumCodec.hpp"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A specialization must be declared before the first use that would instantiate it, so it stands
// right after the enum.
template <>
struct Codec<TextAnchor> {
  // Writing and reading share this table, so a new TextAnchor value needs a row here.
  static constexpr EnumName<TextAnchor> kNames[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
  static Json write(TextAnchor v, const DumpContext&) { return WriteEnum(v, kNames); }
  static TextAnchor read(const Json& j, LoadContext&) { return ReadEnum(j, kNames); }
};

class Text : public Behaviour {
  HOMEDAY_COMPONENT(Text)
 public:
  std::string text;
  Color color{0.196f, 0.196f, 0.196f, 1};
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool raycastTarget = true;

  void reflect(Visitor& v) override;
};

}  // namespace engine
