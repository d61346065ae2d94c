#pragma once
// Layout of UI elements: each element has a rectangle in its parent's units
// and a mapping from those units to screen pixels (offset + scale * p).

#include <functional>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ScreenRect.hpp"

namespace engine {

struct UiFrame {
  ScreenRect local;  // in the units of the parent (canvas units at the top)
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  Vec2 toScreen(Vec2 p) const { return offset + scale * p; }
  Vec2 toLocal(Vec2 screen) const { return (screen - offset) / scale; }
  ScreenRect screenRect() const;
};

// The whole screen, in canvas units.
UiFrame CanvasFrame(const Canvas& canvas);
// The frame of `child` inside its parent's frame.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
// The frame of any object below a canvas (the canvas's own object included);
// nothing when no active Canvas is above it.
std::optional<UiFrame> FrameOf(const GameObject& object);

// Active, enabled canvases from back to front: by sortingOrder, then scene order.
std::vector<Canvas*> CanvasesBackToFront();
// The same into `canvases` (emptied first; its capacity is kept).
void CanvasesBackToFront(std::vector<Canvas*>& canvases);
// Every active object of every canvas in drawing order (a parent before its
// children, earlier siblings first); a canvas nested in another is drawn as
// a canvas of its own.
void ForEachUiElement(const std::function<void(GameObject&, const UiFrame&, const Canvas&)>& fn);

}  // namespace engine
