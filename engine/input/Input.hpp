#pragma once
// What the player does this frame, read by the game's components: keys,
// mouse buttons, the pointer, touches and the named axes. The state changes
// only at the input phase of a frame (see InputInjector), so every component
// sees the same values for the whole frame, and GetKeyDown/GetKeyUp (and the
// mouse-button variants) are true during exactly one frame.
//
// Mouse and touches stand in for each other the way a phone build expects:
// - the first finger to touch an empty screen also acts as mouse button 0
//   and moves mousePosition;
// - with no finger on the screen, mouse button 0 held (or released this
//   frame) reads as touch 0, so the arena's drag-and-release works with a
//   mouse on the desktop.

#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/Touch.hpp"

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name ("space", "a", "left"); an unknown name logs an error and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();
  static bool anyKeyDown();

  // Buttons 0 (primary), 1 (secondary), 2 (middle); other numbers read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left; z is always 0.
  static Vec3 mousePosition();

  static int touchCount();
  // Touches in the order their fingers went down; a bad index throws IndexOutOfRange.
  static Touch GetTouch(int index);

  // "Horizontal" (A/D, left/right arrows) and "Vertical" (W/S, up/down
  // arrows) move towards the pressed direction at 3 units per second, snap to
  // 0 when the opposite way is pressed, and fall back to 0 at 3 units per
  // second when released. "Mouse X"/"Mouse Y" are the pointer's movement this
  // frame times 0.1 per pixel. An unknown name logs an error and reads 0.
  static float GetAxis(std::string_view axisName);
  // -1, 0 or 1 for the key axes, unsmoothed; the pointer axes as in GetAxis.
  static float GetAxisRaw(std::string_view axisName);

  // The characters typed this frame (UTF-8); empty when none.
  static const std::string& inputString();
};

}  // namespace engine
