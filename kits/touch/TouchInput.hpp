#pragma once
// The virtual axes and buttons of the on-screen controls. A joystick or a
// pedal that a finger holds sets its axis; with no control holding
// "Horizontal" or "Vertical" those read the engine's key axes, so the same
// figure walks from the keyboard on the desktop. Other axes (the look axes
// "Mouse X"/"Mouse Y", pedal axes) and the buttons are touch only: dragging
// the joystick with the mouse must not also turn the camera.
//
// The controls are polled at the input phase, right after the engine's own
// input and before any Update, so a figure reads this frame's finger.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.hpp"

namespace kits {

class TouchControl;

class TouchInput final : public engine::Service {
 public:
  // After the engine's input and its UI routing.
  static constexpr int kPhaseOrder = 50;

  TouchInput();
  static TouchInput& get() { return engine::World::current().service<TouchInput>(); }

  // Sum of the values of the controls holding the axis (a joystick gives
  // -1..1 per axis, the look pad the finger's movement); see above for the fallback.
  static float GetAxis(std::string_view name);
  // Some control holds the button down.
  static bool GetButton(std::string_view name);

  // `source` identifies the control (its object slot); a source's value
  // replaces its previous one.
  void setAxis(std::string_view name, std::uint32_t source, float value);
  void setButton(std::string_view name, std::uint32_t source, bool down);
  // Drops every value the source holds.
  void release(std::uint32_t source);

  void add(TouchControl& control);
  void remove(TouchControl& control);

 private:
  void poll();

  std::map<std::string, std::map<std::uint32_t, float>, std::less<>> axes_;
  std::map<std::string, std::set<std::uint32_t>, std::less<>> buttons_;
  std::vector<engine::Ref<TouchControl>> controls_;
  std::vector<engine::Ref<TouchControl>> polling_;  // the copy being polled
};

}  // namespace kits
