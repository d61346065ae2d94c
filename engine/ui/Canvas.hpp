#pragma once
// The root of a UI: its elements are laid out on a rectangle of
// referenceResolution units scaled to the screen, and drawn (and hit) above
// canvases with a lower sortingOrder. The scale follows the screen's width
// and height, weighted by matchWidthOrHeight (0 = width, 1 = height); an
// expanding canvas takes the smaller of the two instead, so the whole
// reference rectangle stays on screen at any aspect and the canvas grows in
// the direction the screen is longer.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas final : public Behaviour {
  HOMEDAY_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  bool expand = false;

  // Screen pixels per canvas unit for the current Screen size.
  float scaleFactor() const;
  // A canvas brings the event system that routes the pointer to its elements.
  void Awake() override;
  void reflect(Visitor& v) override;
};

}  // namespace engine
