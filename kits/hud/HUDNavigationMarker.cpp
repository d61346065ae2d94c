/*
 * Once a frame, after the Update calls, picks what to follow, projects it through the main camera
 * and moves the marker's rectangle there. LateUpdate drives the chain: current chooses the target,
 * toScreen turns the projected point into a clamped screen position and records whether it was in
 * view, and placeAt converts that into the parent's layout units. With no camera or nothing to
 * follow, the position, the text and the in-view flag keep their last values.
 */
#include "kits/hud/HUDNavigationMarker.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

namespace kits {

using engine::Vec2;
using engine::Vec3;

void HUDNavigationMarker::reflect(engine::Visitor& v) {
  v.field("target", target);
  v.field("worldOffset", worldOffset);
  v.field("edgeMargin", edgeMargin);
  v.field("bottomMargin", bottomMargin);
  v.field("distanceText", distanceText);
  v.field("origin", origin);
  v.field("targets", targets);
  v.field("visuals", visuals);
}

const engine::Transform* HUDNavigationMarker::current() const {
  // A set `target` wins even while its object is inactive; only the entries of `targets` are
  // tested for being active.
  if (const engine::Transform* t = target.get()) return t;
  for (const auto& candidate : targets)
    if (const engine::Transform* t = candidate.get(); t && t->gameObject().activeInHierarchy())
      return t;
  return nullptr;
}

void HUDNavigationMarker::LateUpdate() {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Transform* followed = current();
  // Switched before the early return below, so the visuals also go away in the frame in which the
  // last target disappears.
  if (engine::GameObject* shown = visuals.get()) shown->SetActive(followed != nullptr);
  if (!camera || !followed) return;
  const Vec3 world = followed->position() + worldOffset;
  placeAt(toScreen(camera->WorldToScreenPoint(world)));
  if (engine::Text* text = distanceText.get()) {
    const engine::Transform* from = origin.get();
    const Vec3 start = from ? from->position() : camera->transform().position();
    const Vec3 end = from ? followed->position() : world;  // from an origin, ground to ground
    text->text = std::to_string(static_cast<int>(std::lround(engine::Distance(start, end)))) + " m";
  }
}

Vec2 HUDNavigationMarker::toScreen(Vec3 viewPoint) {
  const Vec2 size(static_cast<float>(engine::Screen::width()),
                  static_cast<float>(engine::Screen::height()));
  Vec2 p(viewPoint);
  const bool behind = viewPoint.z < 0;
  // Behind the camera the projection is mirrored; flip it back and drop it to the bottom edge.
  if (behind) p = Vec2(size.x - p.x, 0);
  // On a screen too small for the margins, `hi` is raised to `lo` to keep the clamp range valid:
  // width 60 with margin 40 gives 20, raised to 40.
  const Vec2 lo(edgeMargin, bottomMargin), hi = glm::max(size - edgeMargin, lo);
  // Tested before clamping and against the full screen, not the margins: at width 1000 and margin
  // 40, x = 990 counts as in view though the marker is drawn at 960.
  onScreen_ = !behind && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
  return glm::clamp(p, lo, hi);
}

void HUDNavigationMarker::placeAt(Vec2 screen) {
  auto* rect = GetComponent<engine::RectTransform>();
  const engine::Transform* parent = transform().parent();
  if (!rect || !parent) return;
  const std::optional<engine::UiFrame> frame = engine::FrameOf(parent->gameObject());
  if (!frame) return;
  // The pivot goes to the screen point: anchoredPosition is measured from the anchor.
  const engine::ScreenRect& area = frame->local;
  // With stretched anchors the reference point lies between them in proportion to the pivot. For
  // an area from -400 to 400, anchors 0 and 1 and pivot 0.5 give -400 + 800 * 0.5 = 0, so a local
  // x of 100 is stored as 100.
  const Vec2 anchorLo = area.min + rect->anchorMin * area.size();
  const Vec2 anchorHi = area.min + rect->anchorMax * area.size();
  rect->anchoredPosition =
      frame->toLocal(screen) - (anchorLo + (anchorHi - anchorLo) * rect->pivot);
}

}  // namespace kits
