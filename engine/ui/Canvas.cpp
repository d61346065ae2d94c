/*
 * Derives one UI scale from the current screen size and a reference resolution, computed afresh on
 * each call, and exposes the canvas settings to visitors.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.hpp"
#include "engine/input/Screen.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

float Canvas::scaleFactor() const {
  // A zero or negative reference side would break the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float widthRatio = static_cast<float>(Screen::width()) / referenceResolution.x;
  const float heightRatio = static_cast<float>(Screen::height()) / referenceResolution.y;
  // The smaller ratio keeps the whole reference area on screen: ratios 1 and 2 give 1.
  if (expand) return std::min(widthRatio, heightRatio);
  // Interpolated in log space, so doubling the width and halving the height
  // at 0.5 keeps the scale at 1.
  const float logWidth = std::log2(widthRatio);
  const float logHeight = std::log2(heightRatio);
  // 0 follows the width, 1 the height; ratios 1 and 4 at 0.5 give 2.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void Canvas::Awake() {
  EventSystem::get();
}

void Canvas::reflect(Visitor& v) {
  v.field("sortingOrder", sortingOrder);
  v.field("referenceResolution", referenceResolution);
  v.field("matchWidthOrHeight", matchWidthOrHeight);
  v.field("expand", expand);
}

}  // namespace engine
