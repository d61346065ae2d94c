/*
 * Converts the finger's offset from the centre of the joystick's rectangle into two axis values
 * and moves the handle to match. held writes the axes and then calls show; on release the base
 * class drops the axes and released recentres the handle.
 */
#include "kits/touch/TouchJoystick.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/ui/UiLayout.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits {

void TouchJoystick::Awake() {
  // held divides by movementRange, so a zero or negative range must not get through to it.
  if (movementRange > 0) return;
  engine::Log::Error(describe() + ": movementRange must be above 0, got " +
                     std::to_string(movementRange) + "; the joystick is switched off");
  setEnabled(false);
}

void TouchJoystick::reflect(engine::Visitor& v) {
  v.field("horizontalAxisName", horizontalAxisName);
  v.field("verticalAxisName", verticalAxisName);
  v.field("movementRange", movementRange);
  v.field("handle", handle);
}

void TouchJoystick::held(const engine::Touch& touch) {
  const std::optional<engine::UiFrame> frame = engine::FrameOf(gameObject());
  if (!frame) return;
  const engine::Vec2 offset = frame->toLocal(touch.position) - frame->local.center();
  engine::Vec2 deflection = offset / movementRange;
  // With a range of 100, an offset of (300, 400) becomes (3, 4), then (0.6, 0.8), and show puts
  // the handle at (60, 80).
  if (glm::length(deflection) > 1) deflection = glm::normalize(deflection);
  TouchInput& input = TouchInput::get();
  input.setAxis(horizontalAxisName, source(), deflection.x);
  input.setAxis(verticalAxisName, source(), deflection.y);
  show(deflection);
}

void TouchJoystick::released() {
  show({0, 0});
}

void TouchJoystick::show(engine::Vec2 deflection) {
  value_ = deflection;
  if (handle) handle->anchoredPosition = deflection * movementRange;
}

}  // namespace kits
