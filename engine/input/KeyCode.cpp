/*
 * Translates between key codes and their names through one table, and tells which keys are really
 * mouse buttons. Both lookups scan the table from the top and take the first match, so a key or
 * name listed twice would only ever give its first row. Input and InputInjector use MouseButtonOf
 * to send the mouse keys to the mouse button state rather than the key table.
 */
#include "engine/input/KeyCode.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {
struct NamedKey {
  KeyCode key;
  std::string_view name;
};
// Each name must stay a string literal: KeyName hands out its data() as a C string, which needs
// the closing zero and a lifetime of the whole program.
constexpr NamedKey kNames[] = {
    {KeyCode::A, "a"},
    {KeyCode::B, "b"},
    {KeyCode::C, "c"},
    {KeyCode::D, "d"},
    {KeyCode::E, "e"},
    {KeyCode::F, "f"},
    {KeyCode::G, "g"},
    {KeyCode::H, "h"},
    {KeyCode::I, "i"},
    {KeyCode::J, "j"},
    {KeyCode::K, "k"},
    {KeyCode::L, "l"},
    {KeyCode::M, "m"},
    {KeyCode::N, "n"},
    {KeyCode::O, "o"},
    {KeyCode::P, "p"},
    {KeyCode::Q, "q"},
    {KeyCode::R, "r"},
    {KeyCode::S, "s"},
    {KeyCode::T, "t"},
    {KeyCode::U, "u"},
    {KeyCode::V, "v"},
    {KeyCode::W, "w"},
    {KeyCode::X, "x"},
    {KeyCode::Y, "y"},
    {KeyCode::Z, "z"},
    {KeyCode::Alpha0, "0"},
    {KeyCode::Alpha1, "1"},
    {KeyCode::Alpha2, "2"},
    {KeyCode::Alpha3, "3"},
    {KeyCode::Alpha4, "4"},
    {KeyCode::Alpha5, "5"},
    {KeyCode::Alpha6, "6"},
    {KeyCode::Alpha7, "7"},
    {KeyCode::Alpha8, "8"},
    {KeyCode::Alpha9, "9"},
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Delete, "delete"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightAlt, "right alt"},
    {KeyCode::F1, "f1"},
    {KeyCode::F2, "f2"},
    {KeyCode::F3, "f3"},
    {KeyCode::F4, "f4"},
    {KeyCode::F5, "f5"},
    {KeyCode::F6, "f6"},
    {KeyCode::F7, "f7"},
    {KeyCode::F8, "f8"},
    {KeyCode::F9, "f9"},
    {KeyCode::F10, "f10"},
    {KeyCode::F11, "f11"},
    {KeyCode::F12, "f12"},
    {KeyCode::Mouse0, "mouse 0"},
    {KeyCode::Mouse1, "mouse 1"},
    {KeyCode::Mouse2, "mouse 2"},
};
// Count equals the number of enumerators before it, and the 1 taken off is None, which has no row.
// A new KeyCode therefore needs a new row here to compile.
static_assert(std::size(kNames) == static_cast<std::size_t>(KeyCode::Count) - 1,
              "every key has a name");
}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  // The match is exact, case included: "space" is found, "Space" is not.
  for (const auto& k : kNames)
    if (k.name == name) return k.key;
  return std::nullopt;
}

const char* KeyName(KeyCode key) {
  for (const auto& k : kNames)
    if (k.key == key) return k.name.data();
  // None and Count have no row and end up here.
  return "none";
}

int MouseButtonOf(KeyCode key) {
  switch (key) {
    case KeyCode::Mouse0:
      return 0;
    case KeyCode::Mouse1:
      return 1;
    case KeyCode::Mouse2:
      return 2;
    // -1 lets callers tell the two kinds apart with a single test for >= 0.
    default:
      return -1;
  }
}

}  // namespace engine
