#pragma once
// The walking joystick: a finger dragged from the centre of the joystick's
// rectangle sets the two axes, full deflection at movementRange canvas units
// (the length is clamped to 1, so diagonals are not faster). The handle, a
// child centred on the joystick, follows the finger within that range and
// springs back when the finger lifts.

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"
#include "kits/touch/TouchControl.hpp"

namespace kits {

class TouchJoystick final : public TouchControl {
  HOMEDAY_COMPONENT(TouchJoystick)
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float movementRange = 100;
  engine::Ref<engine::RectTransform> handle;

  void Awake() override;
  void reflect(engine::Visitor& v) override;
  // The deflection this frame, each axis -1..1.
  engine::Vec2 value() const { return value_; }

 protected:
  void held(const engine::Touch& touch) override;
  void released() override;

 private:
  void show(engine::Vec2 deflection);
  engine::Vec2 value_{0, 0};
};

}  // namespace kits
