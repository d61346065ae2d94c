#pragma once
// Keyboard keys (and the three mouse buttons as keys), with the lower-case
// names the game's code uses: "space", "a", "left", "left shift"...

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Mouse0,
  Mouse1,
  Mouse2,
  Count
};

// "space" -> KeyCode::Space; nothing for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);
const char* KeyName(KeyCode key);
// 0..2 for Mouse0..Mouse2, otherwise -1.
int MouseButtonOf(KeyCode key);

}  // namespace engine
