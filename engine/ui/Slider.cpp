/*
 * Keeps a slider's value, its range and the anchors of its fill and handle in step. Screen points
 * become a fraction of the travel area's width, then a value between the two ends, and end in
 * setValue like other writes to the value. There the number is clamped, stored, shown and, unless
 * the write is silent, announced.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

bool Slider::SetValueAsPlayer(float v) {
  if (!interactable || !isActiveAndEnabled()) {
    Log::Warning(describe() + ": the player cannot move a slider that is " +
                 (interactable ? "not active" : "not interactable"));
    return false;
  }
  value = v;
  return true;
}

void Slider::SetFromScreenPoint(Vec2 screenPoint) {
  // The player moves the slider over the area the fill (or handle) travels in.
  const GameObject* area = &gameObject();
  for (const RectTransform* part : {fillRect.get(), handleRect.get()}) {
    if (!part) continue;
    if (Transform* parent = part->transform().parent()) {
      area = &parent->gameObject();
      break;
    }
  }
  const auto frame = FrameOf(*area);
  if (!frame) return;
  const ScreenRect r = frame->screenRect();
  const float width = r.size().x;
  // With an area from x = 200 to 600, a point at 300 gives 0.25, which is 2 on a range of 0 to 8.
  // Points beyond the area stop at its ends.
  setNormalizedValue(width > 0 ? Clamp01((screenPoint.x - r.min.x) / width) : 0.f);
}

void Slider::PressAt(Vec2 screenPoint) {
  if (toggle)
    value = normalizedValue() < 0.5f ? maxValue : minValue;
  else
    SetFromScreenPoint(screenPoint);
}

void Slider::DragTo(Vec2 screenPoint) {
  if (!toggle) SetFromScreenPoint(screenPoint);
}

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0;
  return Clamp01(InverseLerp(minValue, maxValue, value));
}

float Slider::clamp(float v) const {
  // The range may run backwards, but std::clamp needs its bounds in order. Rounding comes before
  // clamping so it cannot leave the range.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) return lo;
  if (wholeNumbers) v = std::round(v);
  return std::clamp(v, lo, hi);
}

void Slider::setValue(float v, bool notify) {
  const float next = clamp(v);
  // Compared with the old value as readers saw it: if 8 is stored and maxValue drops to 5, writing
  // 5 is no change.
  const bool changed = next != clamp(value_);
  value_ = next;
  if (!changed) return;
  // The anchors move first, so a callback finds them matching the new value.
  updateVisuals();
  if (notify) onValueChanged.Invoke();
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {t, 1};
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {t, 0};
    handle->anchorMax = {t, 1};
  }
}

void Slider::reflect(Visitor& v) {
  // The range comes before the value, so a scene's value is clamped to the
  // scene's range.
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("wholeNumbers", wholeNumbers);
  v.field("interactable", interactable);
  v.field("toggle", toggle);
  v.field("fillRect", fillRect);
  v.field("handleRect", handleRect);
  v.field("value", value);
  v.field("onValueChanged", onValueChanged);
}

}  // namespace engine
