#pragma once
// Full-screen overlays drawn over everything else: what the ad and consent
// stand-ins show (an interstitial, a consent form). Code elsewhere fills
// them in; the renderer draws the topmost ones last, and while any is shown
// it takes the pointer, so a tap on one of its buttons presses that button
// and nothing underneath. Show and Hide may be called from any thread.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

namespace engine {

struct OverlayButton {
  std::string label;
  std::function<void()> onPress;
};

struct Overlay {
  std::string title;
  std::string body;
  Color color{0.1f, 0.1f, 0.12f, 0.92f};
  std::vector<OverlayButton> buttons;
};

// Where an overlay's parts sit on a screen of a given size (pixels, origin
// bottom left): shared by the drawing and the pointer hit test.
struct OverlayLayout {
  Vec4 panel;  // x, y, width, height
  Vec2 titleCentre;
  float titleSize;
  Vec4 bodyBox;
  float bodySize;
  std::vector<Vec4> buttons;
  float buttonTextSize;
};
OverlayLayout LayoutOverlay(const Overlay& overlay, Vec2 screen);

class Overlays final : public Service {
 public:
  static Overlays& current() { return World::current().service<Overlays>(); }

  // Returns the id that Hide and Press take.
  int Show(Overlay overlay);
  // False when no overlay has that id (already hidden).
  bool Hide(int id);
  bool IsShown(int id) const;
  // Shown overlays, bottom first.
  std::vector<std::pair<int, Overlay>> shown() const;

  // Presses a button of the topmost overlay; false when there is none.
  bool PressTopmost(std::size_t buttonIndex);
  bool PressTopmost(std::string_view label);
  // The pointer was released at `screenPoint`: presses the topmost overlay's
  // button there. True when an overlay is shown (it took the pointer).
  bool ClickAt(Vec2 screenPoint, Vec2 screen);

 private:
  std::function<void()> topmostAction(std::size_t buttonIndex) const;
  mutable std::mutex mutex_;
  std::vector<std::pair<int, Overlay>> shown_;
  int nextId_ = 1;
};

}  // namespace engine
