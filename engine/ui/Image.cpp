/*
 * Hands the image's fields to a visitor under fixed names, which serve as their keys in scene
 * files.
 */
#include "engine/ui/Image.hpp"

namespace engine {

void Image::reflect(Visitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("type", type);
  v.field("fillMethod", fillMethod);
  v.field("fillOrigin", fillOrigin);
  v.field("fillAmount", fillAmount);
  v.field("fillClockwise", fillClockwise);
  v.field("raycastTarget", raycastTarget);
}

}  // namespace engine
