#pragma once
// A slider from minValue to maxValue, left to right. Its value is always
// clamped to the range (and rounded with wholeNumbers). Writing `value` from
// code behaves like the player moving the slider: when the value changes,
// onValueChanged is called. SetValueWithoutNotify changes it silently; scene
// files set it silently too. The fill (fillRect) and handle (handleRect)
// follow the value through their anchors; the player presses and drags on
// the fill's parent rectangle (or the handle's, or the slider's own).

#include "engine/core/Binding.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Slider : public Behaviour {
  HOMEDAY_COMPONENT(Slider)
 public:
  // The value as a field: reads give the clamped value, writes go through
  // Slider::setValue (so they notify on change).
  class Value {
   public:
    explicit Value(Slider& owner) : owner_(owner) {}
    Value& operator=(const Value& other) { return *this = static_cast<float>(other); }
    Value& operator=(float v) {
      owner_.setValue(v, true);
      return *this;
    }
    // What scene data writes: no notification.
    struct Silent {
      float v;
    };
    Value& operator=(Silent s) {
      owner_.setValue(s.v, false);
      return *this;
    }
    Value& operator+=(float d) { return *this = static_cast<float>(*this) + d; }
    Value& operator-=(float d) { return *this = static_cast<float>(*this) - d; }
    operator float() const { return owner_.clamp(owner_.value_); }

   private:
    Slider& owner_;
  };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  // A two-state switch: a press flips it, wherever on the switch it lands, and dragging does
  // nothing more.
  bool toggle = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Value value{*this};
  Event onValueChanged;

  void SetValueWithoutNotify(float v) { setValue(v, false); }
  // As the player would: refused (false, with a warning) while the slider is
  // not interactable or not active; otherwise sets and notifies on change.
  bool SetValueAsPlayer(float v);
  // The player pressing or dragging at a screen point.
  void SetFromScreenPoint(Vec2 screenPoint);
  void PressAt(Vec2 screenPoint);
  void DragTo(Vec2 screenPoint);
  float normalizedValue() const;
  void setNormalizedValue(float t) { value = Lerp(minValue, maxValue, t); }

  void OnEnable() override { updateVisuals(); }
  void reflect(Visitor& v) override;

 private:
  void setValue(float v, bool notify);
  float clamp(float v) const;
  void updateVisuals();
  float value_ = 0;
};

// Scene data sets the value silently.
template <>
struct Codec<Slider::Value> {
  static Json write(const Slider::Value& v, const DumpContext&) { return static_cast<float>(v); }
  static Slider::Value::Silent read(const Json& j, LoadContext& ctx) {
    return {Codec<float>::read(j, ctx)};
  }
};

}  // namespace engine
