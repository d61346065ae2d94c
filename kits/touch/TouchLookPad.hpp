#pragma once
// The look area: a finger dragged across it sets the look axes to its
// movement this frame times `sensitivity` per pixel, and 0 while it rests.
// The camera turning of the family figures reads "Mouse X" and "Mouse Y".
// With freeScreen set the area is the free part of the screen: any finger
// (or the mouse) that touches down where no UI element is, so a drag that
// starts on the joystick or a button never turns the view, and the pad
// needs no image of its own to catch it.

#include <string>

#include "kits/touch/TouchControl.hpp"

namespace kits {

class TouchLookPad final : public TouchControl {
  HOMEDAY_COMPONENT(TouchLookPad)
 public:
  std::string horizontalAxisName = "Mouse X";
  std::string verticalAxisName = "Mouse Y";
  float sensitivity = 0.1f;
  bool freeScreen = false;

  void reflect(engine::Visitor& v) override;

 protected:
  void held(const engine::Touch& touch) override;
  bool takes(engine::Vec2 screenPoint) const override;
};

}  // namespace kits
