#include "engine/render/Overlay.hpp"

#include <algorithm>

namespace engine {

OverlayLayout LayoutOverlay(const Overlay& overlay, Vec2 screen) {
  OverlayLayout l;
  const float unit = std::min(screen.x, screen.y) / 720.f;
  l.panel = {0, 0, screen.x, screen.y};
  l.titleSize = 56 * unit;
  l.titleCentre = {screen.x * 0.5f, screen.y * 0.78f};
  l.bodySize = 30 * unit;
  l.bodyBox = {screen.x * 0.12f, screen.y * 0.35f, screen.x * 0.76f, screen.y * 0.33f};
  l.buttonTextSize = 32 * unit;
  const float w = 300 * unit, h = 84 * unit, gap = 40 * unit;
  const auto n = static_cast<float>(overlay.buttons.size());
  float x = (screen.x - (n * w + (n - 1) * gap)) * 0.5f;
  for (std::size_t i = 0; i < overlay.buttons.size(); ++i, x += w + gap)
    l.buttons.push_back({x, screen.y * 0.12f, w, h});
  return l;
}

int Overlays::Show(Overlay overlay) {
  std::lock_guard lock(mutex_);
  const int id = nextId_++;
  shown_.emplace_back(id, std::move(overlay));
  return id;
}

bool Overlays::Hide(int id) {
  std::lock_guard lock(mutex_);
  auto it =
      std::find_if(shown_.begin(), shown_.end(), [&](const auto& e) { return e.first == id; });
  if (it == shown_.end()) return false;
  shown_.erase(it);
  return true;
}

bool Overlays::IsShown(int id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(shown_.begin(), shown_.end(), [&](const auto& e) { return e.first == id; });
}

std::vector<std::pair<int, Overlay>> Overlays::shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::function<void()> Overlays::topmostAction(std::size_t buttonIndex) const {
  std::lock_guard lock(mutex_);
  if (shown_.empty()) return nullptr;
  const auto& buttons = shown_.back().second.buttons;
  if (buttonIndex >= buttons.size()) return nullptr;
  return buttons[buttonIndex].onPress ? buttons[buttonIndex].onPress : [] {};
}

// The action runs outside the lock: it usually hides its own overlay.
bool Overlays::PressTopmost(std::size_t buttonIndex) {
  auto action = topmostAction(buttonIndex);
  if (!action) return false;
  World::current().guarded(nullptr, "overlay button", action);
  return true;
}

bool Overlays::PressTopmost(std::string_view label) {
  std::size_t index = static_cast<std::size_t>(-1);
  {
    std::lock_guard lock(mutex_);
    if (shown_.empty()) return false;
    const auto& buttons = shown_.back().second.buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].label == label) index = i;
  }
  return PressTopmost(index);
}

bool Overlays::ClickAt(Vec2 p, Vec2 screen) {
  std::size_t index = static_cast<std::size_t>(-1);
  {
    std::lock_guard lock(mutex_);
    if (shown_.empty()) return false;
    const OverlayLayout l = LayoutOverlay(shown_.back().second, screen);
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
      const Vec4 b = l.buttons[i];
      if (p.x >= b.x && p.x <= b.x + b.z && p.y >= b.y && p.y <= b.y + b.w) index = i;
    }
  }
  PressTopmost(index);
  return true;
}

}  // namespace engine
