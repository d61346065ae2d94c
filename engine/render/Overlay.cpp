/*
 * Lays out overlays in pixels and keeps the list of those on show, oldest first. A click or a
 * label is first turned into a button index, which PressTopmost(index) turns into a callback
 * through topmostAction and then runs. One non-recursive mutex guards the list and the id counter,
 * so topmost() takes no lock itself, and methods that search for a button release theirs before
 * pressing it.
 */
#include "engine/render/Overlay.hpp"

#include <algorithm>

#include "engine/input/Screen.hpp"

namespace engine {

namespace {

// A banner's rectangle: its size in points, placed at its anchor.
OverlayLayout LayoutBanner(const Overlay& overlay, Vec2 screen) {
  OverlayLayout l;
  const float pixelsPerPoint = std::min(screen.x, screen.y) / Screen::kShortSidePoints;
  // On a 1280 x 720 screen, at 2 pixels per point, a 320 x 50 banner becomes 640 x 100 pixels.
  const float w =
      overlay.size.x < 0 ? screen.x : std::min(screen.x, overlay.size.x * pixelsPerPoint);
  const float h = std::min(screen.y, overlay.size.y * pixelsPerPoint);
  // The anchor scales the free space left over, so any anchor within 0..1 keeps the panel on
  // screen: 0.5 across with 640 of 1280 pixels used gives x = 320.
  l.panel = {overlay.anchor.x * (screen.x - w), overlay.anchor.y * (screen.y - h), w, h};
  l.titleSize = std::min(h * 0.3f, 28 * pixelsPerPoint / 2);
  l.titleCentre = {l.panel.x + w / 2, l.panel.y + h * 0.62f};
  l.bodySize = l.titleSize * 0.7f;
  l.bodyBox = {l.panel.x + w * 0.05f, l.panel.y + h * 0.08f, w * 0.9f, h * 0.4f};
  l.cornerAt = {l.panel.x + w - 4, l.panel.y + h - 4};
  l.cornerSize = l.bodySize;
  l.buttonTextSize = 0;
  return l;
}

}  // namespace

OverlayLayout LayoutOverlay(const Overlay& overlay, Vec2 screen) {
  if (overlay.banner) return LayoutBanner(overlay, screen);
  OverlayLayout l;
  const float unit = std::min(screen.x, screen.y) / 720.f;
  l.panel = {0, 0, screen.x, screen.y};
  l.cornerSize = 30 * unit;
  l.cornerAt = {screen.x - 40 * unit, screen.y - 70 * unit};
  l.titleSize = 56 * unit;
  l.titleCentre = {screen.x * 0.5f, screen.y * 0.78f};
  l.bodySize = 30 * unit;
  l.bodyBox = {screen.x * 0.12f, screen.y * 0.35f, screen.x * 0.76f, screen.y * 0.33f};
  l.buttonTextSize = 32 * unit;
  const auto n = static_cast<float>(overlay.buttons.size());
  // A row of many buttons (a rating card's stars) narrows to fit the screen.
  const float gap = 40 * unit, h = 84 * unit;
  // Five buttons on a 720 x 1280 screen (unit 1) get (676.8 - 160) / 5 = 103.36 pixels each
  // instead of 300. The test on n avoids dividing by zero when there are no buttons.
  const float w = n > 0 ? std::min(300 * unit, (screen.x * 0.94f - (n - 1) * gap) / n) : 0;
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

bool Overlays::Update(int id, Overlay overlay) {
  std::lock_guard lock(mutex_);
  for (auto& [shownId, shownOverlay] : shown_)
    if (shownId == id) {
      // Replaced in place, so the overlay keeps its id and its position in the stack.
      shownOverlay = std::move(overlay);
      return true;
    }
  return false;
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
  std::vector<std::pair<int, Overlay>> ordered = shown_;
  // A stable partition keeps the order of showing within both groups; it sorts a copy, leaving
  // shown_ untouched.
  std::stable_partition(ordered.begin(), ordered.end(),
                        [](const auto& e) { return e.second.banner; });
  return ordered;
}

bool Overlays::blocking() const {
  std::lock_guard lock(mutex_);
  return topmost() != nullptr;
}

const Overlay* Overlays::topmost() const {
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if (!it->second.banner) return &it->second;
  return nullptr;
}

// Returns a copy of the callback, which stays valid after the lock is released even if the overlay
// is hidden. Null means nothing to press; a button without an action yields an empty lambda
// instead, so pressing it still counts as a press.
std::function<void()> Overlays::topmostAction(std::size_t buttonIndex) const {
  std::lock_guard lock(mutex_);
  const Overlay* top = topmost();
  if (!top) return nullptr;
  const auto& buttons = top->buttons;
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
  // The largest size_t stands for "not found": it fails topmostAction's range check, so an unknown
  // label returns false. If labels repeat, the last one wins.
  std::size_t index = static_cast<std::size_t>(-1);
  {
    std::lock_guard lock(mutex_);
    const Overlay* top = topmost();
    if (!top) return false;
    const auto& buttons = top->buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].label == label) index = i;
  }
  return PressTopmost(index);
}

// True even when the point misses every button, because a full-screen overlay takes the pointer
// anywhere on the screen.
bool Overlays::ClickAt(Vec2 p, Vec2 screen) {
  std::size_t index = static_cast<std::size_t>(-1);
  {
    std::lock_guard lock(mutex_);
    const Overlay* top = topmost();
    if (!top) return false;
    const OverlayLayout l = LayoutOverlay(*top, screen);
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
      const Vec4 b = l.buttons[i];
      // Here z is the width and w the height; edges count as inside.
      if (p.x >= b.x && p.x <= b.x + b.z && p.y >= b.y && p.y <= b.y + b.w) index = i;
    }
  }
  PressTopmost(index);
  return true;
}

}  // namespace engine
