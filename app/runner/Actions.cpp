/*
 * Carries out single script actions on the running game: pointer, slider, key, device profile and
 * screenshot. Each calls the engine and turns a refusal into a RunError that says what went wrong,
 * so an action without effect does not pass silently.
 */
#include "app/runner/Actions.hpp"

#include <filesystem>

#include "app/runner/Names.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"

namespace homeday::runner {

// Press and release are separate actions, so a script can let frames pass between them. When
// another object took the pointer the error names it; a null hit means nothing was there to take
// it.
void Pointer(engine::GameObject& element, PointerAction action) {
  engine::EventSystem& events = engine::EventSystem::get();
  const auto press = action == PointerAction::Tap     ? events.Click(element)
                     : action == PointerAction::Press ? events.PointerDown(element)
                                                      : events.PointerUp(element);
  if (press.reached) return;
  throw RunError("the pointer did not reach '" + element.name + "'" +
                 (press.hit ? " ('" + press.hit->name + "' is on top)"
                            : " (nothing there takes the pointer)"));
}

void MoveSlider(engine::GameObject& object, float value) {
  auto* slider = object.GetComponent<engine::Slider>();
  if (!slider) throw RunError("object '" + object.name + "' has no Slider");
  if (!slider->SetValueAsPlayer(value))
    throw RunError("slider '" + object.name + "' does not take input now");
}

void Key(const std::string& key, bool down) {
  const bool known = down ? engine::InputInjector::KeyDown(key) : engine::InputInjector::KeyUp(key);
  if (!known) throw RunError("unknown key '" + key + "'");
}

void SetProfile(const std::string& key, const nlohmann::json& value) {
  try {
    engine::DeviceProfile::instance().set(key, value);
  } catch (const engine::ProfileError& e) {
    // Rethrown as RunError so that callers have one error type to handle for these actions.
    throw RunError(e.what());
  }
}

// An absolute path is used as given, a relative one is resolved in the data folder.
void Screenshot(const std::string& file) {
  std::string error;
  std::filesystem::path path = std::filesystem::path(file).is_absolute()
                                   ? std::filesystem::path(file)
                                   : engine::ScreenCapture::ResolveInDataFolder(file, error);
  // An empty path means the name could not be resolved; testing it first skips the capture and
  // keeps the resolver's message in error.
  if (path.empty() || !engine::ScreenCapture::Capture(path, error))
    throw RunError("screenshot " + file + ": " + error);
}

}  // namespace homeday::runner
