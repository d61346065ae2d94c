/*
 * Exposes the layout fields to a Visitor and leaves the screen rectangle to the layout code.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

// Worked out anew on each call, so a resized screen shows at once.
std::optional<ScreenRect> RectTransform::screenRect() const {
  const auto frame = FrameOf(gameObject());
  if (!frame) return std::nullopt;
  return frame->screenRect();
}

void RectTransform::reflect(Visitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("anchoredPosition", anchoredPosition);
  v.field("sizeDelta", sizeDelta);
}

}  // namespace engine
