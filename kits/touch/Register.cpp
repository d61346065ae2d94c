/*
 * Adds the joystick, button and look pad to the caller's registry; their abstract base
 * TouchControl is not registered.
 */
#include "kits/touch/Register.hpp"

#include "kits/touch/TouchButton.hpp"
#include "kits/touch/TouchJoystick.hpp"
#include "kits/touch/TouchLookPad.hpp"

namespace kits {

void RegisterTouchKitComponents(engine::ComponentRegistry& registry) {
  registry.add<TouchJoystick>();
  registry.add<TouchButton>();
  registry.add<TouchLookPad>();
}

}  // namespace kits
