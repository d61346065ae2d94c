/*
 * Collects what the on-screen controls hold and answers axis and button queries from it. Values
 * are kept per name and per source, so two controls can share an axis and one letting go leaves
 * the other's share intact. The constructor hooks poll into the input phase; polling makes the
 * controls write through setAxis and setButton, and the static getters read the result.
 */
#include "kits/touch/TouchInput.hpp"

#include "engine/input/Input.hpp"
#include "kits/touch/TouchControl.hpp"

namespace kits {

namespace {
bool IsKeyAxis(std::string_view name) {
  return name == "Horizontal" || name == "Vertical";
}
}  // namespace

TouchInput::TouchInput() {
  engine::World::current().addSystem(
      engine::Phase::Input, [this] { poll(); }, kPhaseOrder);
}

float TouchInput::GetAxis(std::string_view name) {
  const TouchInput& self = get();
  const auto it = self.axes_.find(name);
  // An axis that was released keeps its entry with no sources left, hence the second test. A
  // source holding 0 still counts: a joystick held at its centre reads 0 and shuts out the keys.
  if (it == self.axes_.end() || it->second.empty())
    return IsKeyAxis(name) ? engine::Input::GetAxis(name) : 0.f;
  float sum = 0;
  // Not clamped: two pedals holding +1 and -1 cancel to 0, while two at +1 give 2.
  for (const auto& [source, value] : it->second) sum += value;
  return sum;
}

bool TouchInput::GetButton(std::string_view name) {
  const TouchInput& self = get();
  const auto it = self.buttons_.find(name);
  return it != self.buttons_.end() && !it->second.empty();
}

void TouchInput::setAxis(std::string_view name, std::uint32_t source, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end())
    it = axes_.emplace(std::string(name), std::map<std::uint32_t, float>{}).first;
  it->second[source] = value;
}

void TouchInput::setButton(std::string_view name, std::uint32_t source, bool down) {
  auto it = buttons_.find(name);
  if (it == buttons_.end())
    it = buttons_.emplace(std::string(name), std::set<std::uint32_t>{}).first;
  if (down)
    it->second.insert(source);
  else
    it->second.erase(source);
}

void TouchInput::release(std::uint32_t source) {
  for (auto& [name, values] : axes_) values.erase(source);
  for (auto& [name, holders] : buttons_) holders.erase(source);
}

void TouchInput::add(TouchControl& control) {
  controls_.emplace_back(&control);
}

void TouchInput::remove(TouchControl& control) {
  // References that no longer resolve are swept out along with the control being removed.
  std::erase_if(controls_,
                [&](const engine::Ref<TouchControl>& c) { return !c || c.get() == &control; });
}

void TouchInput::poll() {
  // A control may disable itself (or others) while polled, so the list is
  // copied first, into a list kept for the purpose.
  polling_.assign(controls_.begin(), controls_.end());
  // Each reference is resolved only when its turn comes, as an earlier control's poll may have
  // changed the scene.
  for (const auto& ref : polling_)
    if (TouchControl* c = ref.get())
      engine::World::current().guarded(c, "touch input", [c] { c->poll(); });
}

}  // namespace kits
