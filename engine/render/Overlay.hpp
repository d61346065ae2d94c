#pragma once
// Overlays drawn over everything else: what the ad and consent stand-ins
// show. A full-screen one (an interstitial, a consent form) takes the pointer
// while it is shown, so a tap on one of its buttons presses that button and
// nothing underneath. A banner is a small panel in a slot of the screen (top,
// bottom, a corner) that does not block the game: it is drawn under the
// full-screen ones and the pointer passes it by. Code elsewhere fills them
// in; the renderer draws the topmost ones last. Show, Update and Hide may be
// called from any thread.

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
  std::string corner;  // a short line in the top right corner (a countdown)

  // A banner: `size` in screen points (2 pixels per point on a 720-pixel
  // short side; a negative width spans the screen), placed at `anchor`
  // (0..1 across and up the screen: (0.5, 0) is bottom centre).
  bool banner = false;
  Vec2 size{0, 0};
  Vec2 anchor{0.5f, 0};
};

// Where an overlay's parts sit on a screen of a given size (pixels, origin
// bottom left): shared by the drawing and the pointer hit test.
struct OverlayLayout {
  Vec4 panel;     // x, y, width, height
  Vec2 cornerAt;  // the right end of the corner line's baseline box
  float cornerSize;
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

  // Returns the id that Update, Hide and Press take.
  int Show(Overlay overlay);
  // Replaces what an overlay shows (a countdown ticking); false when gone.
  bool Update(int id, Overlay overlay);
  // False when no overlay has that id (already hidden).
  bool Hide(int id);
  bool IsShown(int id) const;
  // Shown overlays, bottom first: banners, then the full-screen ones.
  std::vector<std::pair<int, Overlay>> shown() const;
  // A full-screen overlay is up and takes the pointer.
  bool blocking() const;

  // Presses a button of the topmost full-screen overlay; false when there is none.
  bool PressTopmost(std::size_t buttonIndex);
  bool PressTopmost(std::string_view label);
  // The pointer was released at `screenPoint`: presses the topmost overlay's
  // button there. True when a full-screen overlay is shown (it took the pointer).
  bool ClickAt(Vec2 screenPoint, Vec2 screen);

 private:
  std::function<void()> topmostAction(std::size_t buttonIndex) const;
  // The topmost full-screen overlay; null when none. Call with the lock held.
  const Overlay* topmost() const;
  mutable std::mutex mutex_;
  std::vector<std::pair<int, Overlay>> shown_;
  int nextId_ = 1;
};

}  // namespace engine
