#pragma once
// The one way input gets into the game: tests, the headless scenario runner
// and the window's event pump all queue events here. Queued events take
// effect at the input phase of the next frame, in the order they were
// queued. A release of something pressed in that same frame, or a move of a
// pointer or finger that went down in that frame, waits (with every event
// queued after it) for the following frame: a press queued together with its
// release is still seen as held for one frame, and a press lands where the
// pointer was when it went down.

#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/input/KeyCode.hpp"

namespace engine {

class InputInjector {
 public:
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // By name; false (and an error in the log) for an unknown key.
  static bool KeyDown(std::string_view name);
  static bool KeyUp(std::string_view name);

  // Pointer in screen pixels, origin bottom-left.
  static void PointerMove(Vec2 position);
  static void PointerDown(int button = 0);
  static void PointerUp(int button = 0);

  static void TouchBegin(int fingerId, Vec2 position);
  static void TouchMove(int fingerId, Vec2 position);
  static void TouchEnd(int fingerId);

  // Characters typed on a keyboard (UTF-8), as a text field receives them;
  // control characters are dropped (Backspace and Return are keys).
  static void TypeText(std::string_view utf8);

  // Events queued and not yet applied.
  static int pendingCount();
};

}  // namespace engine
