#include "app/Modules.hpp"

#include "app/runner/Names.hpp"

#ifdef HOMEDAY_WITH_INPUT
#include "engine/input/InputInjector.hpp"
#endif
#ifdef HOMEDAY_WITH_UI
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Register.hpp"
#include "engine/ui/Slider.hpp"
#endif
#ifdef HOMEDAY_WITH_GAME_CORE
#include "game/core/Register.hpp"
#endif

namespace homeday {

#ifdef HOMEDAY_WITH_UI
namespace {
// Taps go through the event system's hit test, so an element hidden under
// another one is reported instead of being pressed anyway.
void Pointer(engine::GameObject& element, runner::PointerAction action) {
  engine::EventSystem& events = engine::EventSystem::get();
  const auto press = action == runner::PointerAction::Tap     ? events.Click(element)
                     : action == runner::PointerAction::Press ? events.PointerDown(element)
                                                              : events.PointerUp(element);
  if (press.reached) return;
  throw runner::RunError("the pointer did not reach '" + element.name + "'" +
                         (press.hit ? " ('" + press.hit->name + "' is on top)"
                                    : " (nothing there takes the pointer)"));
}

void SetSlider(engine::GameObject& object, float value) {
  auto* slider = object.GetComponent<engine::Slider>();
  if (!slider) throw runner::RunError("object '" + object.name + "' has no Slider");
  if (!slider->SetValueAsPlayer(value))
    throw runner::RunError("slider '" + object.name + "' does not take input now");
}
}  // namespace
#endif

void RegisterModuleComponents([[maybe_unused]] engine::ComponentRegistry& registry) {
#ifdef HOMEDAY_WITH_UI
  engine::RegisterUiComponents(registry);
#endif
#ifdef HOMEDAY_WITH_GAME_CORE
  RegisterCoreComponents(registry);
#endif
}

void InstallModuleCapabilities([[maybe_unused]] runner::Capabilities& capabilities) {
#ifdef HOMEDAY_WITH_UI
  capabilities.pointer = Pointer;
  capabilities.slider = SetSlider;
#endif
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
