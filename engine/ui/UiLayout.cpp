#include "engine/ui/UiLayout.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/ScratchPool.hpp"
#include "engine/input/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
bool Shown(const Canvas& canvas) {
  return canvas.alive() && canvas.enabled() && canvas.gameObject().activeInHierarchy();
}

void VisitBelow(GameObject& go, const UiFrame& frame, const Canvas& canvas,
                const std::function<void(GameObject&, const UiFrame&, const Canvas&)>& fn) {
  fn(go, frame, canvas);
  for (Transform* t : go.transform().children()) {
    GameObject& child = t->gameObject();
    // An inactive child hides its whole subtree. A nested canvas is left out because
    // CanvasesBackToFront lists it separately.
    if (!child.activeInHierarchy() || child.GetComponent<Canvas>()) continue;
    VisitBelow(child, ChildFrame(frame, child), canvas, fn);
  }
}
}  // namespace

ScreenRect UiFrame::screenRect() const {
  // A negative scale swaps the corners, so they are put back in order.
  const Vec2 a = toScreen(local.min), b = toScreen(local.max);
  return {glm::min(a, b), glm::max(a, b)};
}

UiFrame CanvasFrame(const Canvas& canvas) {
  const float s = canvas.scaleFactor();
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // A screen 1920 pixels wide at scale factor 2 is 960 units wide.
  return {{{0, 0}, screen / s}, {0, 0}, {s, s}};
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) return {parent.local, parent.offset, parent.scale};
  const Vec2 parentSize = parent.local.size();
  const Vec2 anchorLo = parent.local.min + rt->anchorMin * parentSize;
  const Vec2 anchorHi = parent.local.min + rt->anchorMax * parentSize;
  // In a parent 400 wide from 0, both anchors at 0.5, sizeDelta 100, pivot 0.5 and position 10 put
  // the pivot at 210 and the element at 160 to 260.
  const Vec2 size = anchorHi - anchorLo + rt->sizeDelta;
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
  const Vec2 min = pivotAt - size * rt->pivot;
  // The object's scale acts about the pivot, on the element and its children.
  const Vec2 s(child.transform().localScale());
  UiFrame f;
  f.local = {min, min + size};
  f.scale = parent.scale * s;
  // Keeps the pivot on the same screen point as in the parent's mapping: with parent offset 0 and
  // scale 1, pivot 210 and own scale 2, the offset is -210, and -210 + 2 * 210 = 210.
  f.offset = parent.offset + parent.scale * pivotAt - f.scale * pivotAt;
  return f;
}

std::optional<UiFrame> FrameOf(const GameObject& object) {
  // The nearest canvas decides: if it is not shown there is no frame, even below a shown outer
  // canvas.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    if (!Shown(*canvas)) return std::nullopt;
    return CanvasFrame(*canvas);
  }
  Transform* parent = object.transform().parent();
  if (!parent) return std::nullopt;
  const auto parentFrame = FrameOf(parent->gameObject());
  if (!parentFrame) return std::nullopt;
  return ChildFrame(*parentFrame, object);
}

std::vector<Canvas*> CanvasesBackToFront() {
  std::vector<Canvas*> canvases;
  CanvasesBackToFront(canvases);
  return canvases;
}

// Each canvas goes in after those of its sorting order found before it, so
// equal orders keep the scene's order; nothing goes to the heap but the list.
void CanvasesBackToFront(std::vector<Canvas*>& canvases) {
  canvases.clear();
  const auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  };
  ForEachActiveObject([&](GameObject& go) {
    for (const auto& component : go.components()) {
      // Told by its type alone (nothing derives from Canvas): every object is looked at.
      if (typeid(*component) != typeid(Canvas)) continue;
      auto* c = static_cast<Canvas*>(component.get());
      if (!c->alive() || !Shown(*c)) continue;
      canvases.insert(std::upper_bound(canvases.begin(), canvases.end(), c, before), c);
    }
    return true;
  });
}

void ForEachUiElement(const std::function<void(GameObject&, const UiFrame&, const Canvas&)>& fn) {
  // Lists kept between walks (a pool: a callback may walk the UI again).
  static ScratchPool<Canvas*> lists;
  const ScratchPool<Canvas*>::Lease canvases(lists);
  CanvasesBackToFront(*canvases);
  for (Canvas* canvas : *canvases)
    VisitBelow(canvas->gameObject(), CanvasFrame(*canvas), *canvas, fn);
}

}  // namespace engine
