#include "app/Modules.hpp"

#include "app/runner/Names.hpp"

#ifdef HOMEDAY_WITH_INPUT
#include "engine/input/InputInjector.hpp"
#endif
#ifdef HOMEDAY_WITH_GAME_CORE
#include "game/core/Register.hpp"
#endif

namespace homeday {

void RegisterModuleComponents([[maybe_unused]] engine::ComponentRegistry& registry) {
#ifdef HOMEDAY_WITH_GAME_CORE
  RegisterCoreComponents(registry);
#endif
}

void InstallModuleCapabilities([[maybe_unused]] runner::Capabilities& capabilities) {
#ifdef HOMEDAY_WITH_INPUT
  capabilities.key = [](const std::string& key, bool down) {
    const bool known =
        down ? engine::InputInjector::KeyDown(key) : engine::InputInjector::KeyUp(key);
    if (!known) throw runner::RunError("unknown key '" + key + "'");
  };
#endif
}

bool LoadDeviceProfile(const std::string&) {
  return false;
}

}  // namespace homeday
