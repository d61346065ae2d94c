#pragma once
// An on-screen button or pedal held by a finger: while it is down it holds
// the button `buttonName` and, when `axisName` is set, adds `axisValue` to
// that axis (a gas pedal: "Vertical" +1; a steering arrow: "Horizontal" -1).

#include <string>

#include "kits/touch/TouchControl.hpp"

namespace kits {

class TouchButton final : public TouchControl {
  HOMEDAY_COMPONENT(TouchButton)
 public:
  std::string buttonName;
  std::string axisName;
  float axisValue = 1;

  void reflect(engine::Visitor& v) override;

 protected:
  void held(const engine::Touch& touch) override;
};

}  // namespace kits
