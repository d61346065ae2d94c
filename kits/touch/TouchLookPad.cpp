#include "kits/touch/TouchLookPad.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/ui/EventSystem.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits {

void TouchLookPad::reflect(engine::Visitor& v) {
  v.field("horizontalAxisName", horizontalAxisName);
  v.field("verticalAxisName", verticalAxisName);
  v.field("sensitivity", sensitivity);
  v.field("freeScreen", freeScreen);
}

void TouchLookPad::held(const engine::Touch& touch) {
  TouchInput& input = TouchInput::get();
  input.setAxis(horizontalAxisName, source(), touch.deltaPosition.x * sensitivity);
  input.setAxis(verticalAxisName, source(), touch.deltaPosition.y * sensitivity);
}

bool TouchLookPad::takes(engine::Vec2 screenPoint) const {
  if (!freeScreen) return TouchControl::takes(screenPoint);
  return engine::EventSystem::get().RaycastTarget(screenPoint) == nullptr;
}

}  // namespace kits
