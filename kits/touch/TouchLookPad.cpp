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
  // A finger that has just touched down has not dragged yet: the mouse
  // standing in for it reports how far the pointer moved before the press.
  const engine::Vec2 moved =
      touch.phase == engine::TouchPhase::Began ? engine::Vec2(0, 0) : touch.deltaPosition;
  TouchInput& input = TouchInput::get();
  input.setAxis(horizontalAxisName, source(), moved.x * sensitivity);
  input.setAxis(verticalAxisName, source(), moved.y * sensitivity);
}

bool TouchLookPad::takes(engine::Vec2 screenPoint) const {
  if (!freeScreen) return TouchControl::takes(screenPoint);
  return engine::EventSystem::get().RaycastTarget(screenPoint) == nullptr;
}

}  // namespace kits
