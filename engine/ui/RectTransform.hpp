#pragma once
// Where a UI element sits inside its parent's rectangle. The anchors are
// fractions of the parent's rectangle; with both anchors equal the element
// has the size sizeDelta, otherwise it stretches between the anchors and
// sizeDelta is added. The pivot (fractions of the element) is placed at the
// anchor point plus anchoredPosition. The object's localScale (x, y) scales
// the element and its children about the pivot; rotation is not used.
//
// It adds to the object's Transform instead of replacing it, so it is a plain
// Component. A UI object without one fills its parent's rectangle.

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/ScreenRect.hpp"

namespace engine {

class RectTransform : public Component {
  HOMEDAY_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The element's rectangle on the screen; nothing when no Canvas is above it.
  std::optional<ScreenRect> screenRect() const;
  void reflect(Visitor& v) override;
};

}  // namespace engine
