/*
 * Turns key, pointer, touch and text calls into InputEvents and appends them to the current
 * World's InputSystem, which applies them later. Keys and button numbers are checked before
 * queueing, because InputSystem::apply uses the code directly as an array index. Finger ids go
 * through as given, since InputSystem looks them up among the fingers that are down.
 */
#include "engine/input/InputInjector.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

namespace {
using Kind = InputEvent::Kind;

void queue(Kind kind, int code, Vec2 position = {0, 0}) {
  InputSystem::get().queue({kind, code, position, {}});
}

// The mouse buttons are keys too (KeyCode::Mouse0...); they travel as pointer events.
void queueKey(KeyCode key, bool down) {
  // Count is the size of the key table, so as an index it would be one past the end.
  if (key == KeyCode::None || key == KeyCode::Count) {
    Log::Error("InputInjector: not a key");
    return;
  }
  const int button = MouseButtonOf(key);
  if (button >= 0)
    queue(down ? Kind::PointerDown : Kind::PointerUp, button);
  else
    queue(down ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key));
}

bool queueNamedKey(std::string_view name, bool down) {
  const auto key = KeyFromName(name);
  if (!key) {
    Log::Error("InputInjector: no key named \"" + std::string(name) + "\"");
    return false;
  }
  queueKey(*key, down);
  // True means the event was queued, not that the key already reads as held.
  return true;
}

void queueButton(Kind kind, int button) {
  if (button < 0 || button > 2) {
    Log::Error("InputInjector: no mouse button " + std::to_string(button));
    return;
  }
  queue(kind, button);
}
}  // namespace

void InputInjector::KeyDown(KeyCode key) {
  queueKey(key, true);
}
void InputInjector::KeyUp(KeyCode key) {
  queueKey(key, false);
}
bool InputInjector::KeyDown(std::string_view name) {
  return queueNamedKey(name, true);
}
bool InputInjector::KeyUp(std::string_view name) {
  return queueNamedKey(name, false);
}

void InputInjector::PointerMove(Vec2 position) {
  queue(Kind::PointerMove, 0, position);
}
void InputInjector::PointerDown(int button) {
  queueButton(Kind::PointerDown, button);
}
void InputInjector::PointerUp(int button) {
  queueButton(Kind::PointerUp, button);
}

void InputInjector::TouchBegin(int fingerId, Vec2 position) {
  queue(Kind::TouchBegin, fingerId, position);
}
void InputInjector::TouchMove(int fingerId, Vec2 position) {
  queue(Kind::TouchMove, fingerId, position);
}
void InputInjector::TouchEnd(int fingerId) {
  queue(Kind::TouchEnd, fingerId);
}

void InputInjector::TypeText(std::string_view utf8) {
  std::string printable;
  // The cast matters: bytes of multi-byte UTF-8 characters are 0x80 and above, which are negative
  // where char is signed and would be dropped as control characters. "a\n" is queued as "a".
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) printable += c;
  // Text with nothing printable queues no event, so pendingCount stays the same.
  if (printable.empty()) return;
  InputEvent e{Kind::Text, 0, {0, 0}, std::move(printable)};
  InputSystem::get().queue(e);
}

int InputInjector::pendingCount() {
  return InputSystem::get().pendingCount();
}

}  // namespace engine
