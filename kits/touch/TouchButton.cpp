/*
 * Turns a held finger into a button press, an axis value or both, stored under the control's
 * source so that letGo withdraws them together; an empty name skips its half.
 */
#include "kits/touch/TouchButton.hpp"

#include "engine/core/Reflect.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits {

void TouchButton::reflect(engine::Visitor& v) {
  v.field("buttonName", buttonName);
  v.field("axisName", axisName);
  v.field("axisValue", axisValue);
}

void TouchButton::held(const engine::Touch&) {
  TouchInput& input = TouchInput::get();
  if (!buttonName.empty()) input.setButton(buttonName, source(), true);
  if (!axisName.empty()) input.setAxis(axisName, source(), axisValue);
}

}  // namespace kits
