#pragma once
// The look area: a finger dragged across it sets the look axes to its
// movement this frame times `sensitivity` per pixel, and 0 while it rests.
// The camera turning of the family figures reads "Mouse X" and "Mouse Y".

#include <string>

#include "kits/touch/TouchControl.hpp"

namespace kits {

class TouchLookPad final : public TouchControl {
  HOMEDAY_COMPONENT(TouchLookPad)
 public:
  std::string horizontalAxisName = "Mouse X";
  std::string verticalAxisName = "Mouse Y";
  float sensitivity = 0.1f;

  void reflect(engine::Visitor& v) override;

 protected:
  void held(const engine::Touch& touch) override;
};

}  // namespace kits
