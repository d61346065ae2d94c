/*
 * Answers the game's input questions by forwarding each one to the InputSystem of the current
 * World, keeping no state of its own. Queries by key pass through MouseButtonOf first, so a mouse
 * key reads the mouse button's state and a keyboard key reads the key table. Queries by name
 * resolve the name and then end in the KeyCode overloads. Mouse button numbers are checked here
 * because the InputSystem accessors index their array directly.
 */
#include "engine/input/Input.hpp"

#include <string>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

namespace {
InputSystem& state() {
  return InputSystem::get();
}

bool validButton(int button) {
  return button >= 0 && button < 3;
}

// The query runs only for a known name, so a caller sees the same false for an unknown key as for
// an idle one.
template <class Query>
bool byName(std::string_view name, Query query) {
  const auto key = KeyFromName(name);
  if (!key) {
    Log::Error("Input: no key named \"" + std::string(name) + "\"");
    return false;
  }
  return query(*key);
}

enum class AxisKind { Horizontal, Vertical, MouseX, MouseY, Unknown };
AxisKind axisOf(std::string_view name) {
  if (name == "Horizontal") return AxisKind::Horizontal;
  if (name == "Vertical") return AxisKind::Vertical;
  if (name == "Mouse X") return AxisKind::MouseX;
  if (name == "Mouse Y") return AxisKind::MouseY;
  Log::Error("Input: no axis named \"" + std::string(name) + "\"");
  return AxisKind::Unknown;
}

// `raw` matters only for the two key axes. The pointer axes have no smoothing: 20 pixels to the
// right read as 2.0 either way.
float readAxis(std::string_view name, bool raw) {
  switch (axisOf(name)) {
    case AxisKind::Horizontal:
      return raw ? state().axisRaw(0) : state().axis(0);
    case AxisKind::Vertical:
      return raw ? state().axisRaw(1) : state().axis(1);
    case AxisKind::MouseX:
      return state().mouseDelta().x * InputSystem::kPointerAxisScale;
    case AxisKind::MouseY:
      return state().mouseDelta().y * InputSystem::kPointerAxisScale;
    case AxisKind::Unknown:
      return 0;
  }
  return 0;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
  const int b = MouseButtonOf(key);
  return b >= 0 ? state().mouse(b) : state().key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const int b = MouseButtonOf(key);
  return b >= 0 ? state().mouseDown(b) : state().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const int b = MouseButtonOf(key);
  return b >= 0 ? state().mouseUp(b) : state().keyUp(key);
}
bool Input::GetKey(std::string_view name) {
  return byName(name, [](KeyCode k) { return GetKey(k); });
}
bool Input::GetKeyDown(std::string_view name) {
  return byName(name, [](KeyCode k) { return GetKeyDown(k); });
}
bool Input::GetKeyUp(std::string_view name) {
  return byName(name, [](KeyCode k) { return GetKeyUp(k); });
}
bool Input::anyKey() {
  return state().anyHeld();
}
bool Input::anyKeyDown() {
  return state().anyDown();
}

bool Input::GetMouseButton(int button) {
  // The range test must come first: && then keeps a bad number from reaching the array index.
  return validButton(button) && state().mouse(button);
}
bool Input::GetMouseButtonDown(int button) {
  return validButton(button) && state().mouseDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  return validButton(button) && state().mouseUp(button);
}
Vec3 Input::mousePosition() {
  return Vec3(state().mousePosition(), 0);
}

int Input::touchCount() {
  return static_cast<int>(state().touches().size());
}

Touch Input::GetTouch(int index) {
  // touches() builds a new list on each call, so one copy serves both the check and the read.
  // Index 0 can be the mouse standing in for a finger.
  const auto touches = state().touches();
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw IndexOutOfRange("Input::GetTouch(" + std::to_string(index) + ") with " +
                          std::to_string(touches.size()) + " touch(es)");
  return touches[static_cast<std::size_t>(index)];
}

float Input::GetAxis(std::string_view axisName) {
  return readAxis(axisName, false);
}
float Input::GetAxisRaw(std::string_view axisName) {
  return readAxis(axisName, true);
}

const std::string& Input::inputString() {
  // The reference is to the system's own string, which is cleared at the next input phase; copy it
  // to keep the text longer.
  return state().inputString();
}

}  // namespace engine
