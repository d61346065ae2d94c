#pragma once
// What the renderer draws of the UI, in drawing order (back to front).

#include <functional>
#include <string_view>

#include "engine/ui/Image.hpp"
#include "engine/ui/ScreenRect.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

struct UiDrawable {
  enum class Kind { Image, Text };
  Kind kind;
  const GameObject* object;
  ScreenRect rect;  // screen pixels, origin bottom-left
  Color color;      // tinted by a button's state where the image is its graphic
  int sortingOrder;
  bool pressed;  // a button on this object is held down
  // Images
  std::string_view sprite;  // empty: a plain rectangle of `color`
  Image::Type type = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Texts
  std::string_view text;
  float fontSize = 0;  // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// Every enabled Image and Text on an active object of an active, enabled
// canvas, back to front. The views are valid during the call only.
void ForEachDrawable(const std::function<void(const UiDrawable&)>& fn);

}  // namespace engine
