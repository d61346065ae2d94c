#include "kits/hud/HUDNavigationMarker.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "kits/hud/ScreenClearance.hpp"
#include "kits/touch/TouchButton.hpp"
#include "kits/touch/TouchJoystick.hpp"
#include "kits/traffic/RoadGraph.hpp"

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
  v.field("followRoads", followRoads);
  v.field("turnReached", turnReached);
}

namespace {

constexpr float kReplanSeconds = 1;
constexpr float kControlGap = 8;  // pixels between the marker and a control
constexpr float kControlsSeconds = 0.5f;
constexpr float kAheadCosine = 0.5f;  // within 60 degrees of where the car faces

// The cosine of the angle between where `car` faces and the way to `p`, on
// the ground plane (1 straight ahead, -1 straight behind).
float Bearing(const engine::Transform& car, Vec3 p) {
  const Vec3 to(p.x - car.position().x, 0, p.z - car.position().z);
  const Vec3 ahead(car.forward().x, 0, car.forward().z);
  const float lengths = engine::Magnitude(to) * engine::Magnitude(ahead);
  return lengths > 1e-4f ? glm::dot(to, ahead) / lengths : 1.f;
}

// The roads' way sends the car back the way it came while the target lies
// ahead: the car has left the road towards the target, and turning round to
// drive the long way to it would only mislead.
bool TurnsBackFromTarget(const std::vector<Vec3>& way, const engine::Transform& car, Vec3 to) {
  return way.size() > 1 && Bearing(car, way.front()) < 0 && Bearing(car, to) >= kAheadCosine;
}

// What a finger presses: buttons, pedals and the joystick (not the look pad
// that lies under half the screen).
bool IsControl(const engine::GameObject& go) {
  const auto live = [](const engine::Behaviour* b) { return b && b->enabled(); };
  return live(go.GetComponent<engine::Button>()) || live(go.GetComponent<TouchButton>()) ||
         live(go.GetComponent<TouchJoystick>());
}

bool Within(const engine::Transform& t, const engine::Transform& root) {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

engine::ScreenRect Union(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// The screen rectangle of an element and its shown children together.
engine::ScreenRect SubtreeRect(const engine::GameObject& go, const engine::UiFrame& frame) {
  engine::ScreenRect rect = frame.screenRect();
  for (const engine::Transform* t : go.transform().children()) {
    const engine::GameObject& child = t->gameObject();
    if (child.activeInHierarchy())
      rect = Union(rect, SubtreeRect(child, engine::ChildFrame(frame, child)));
  }
  return rect;
}

}  // namespace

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
  // With no main camera (a conversation has the screen) there is nowhere to put it.
  if (engine::GameObject* shown = visuals.get()) shown->SetActive(followed && camera);
  if (!camera || !followed) return;
  lead_ = followed->position();
  if (followRoads && origin) followWay(*followed);
  const Vec3 world = lead_ + worldOffset;
  placeAt(toScreen(camera->WorldToScreenPoint(world)));
  keepOffControls();
  if (engine::Text* text = distanceText.get()) {
    const engine::Transform* from = origin.get();
    const Vec3 start = from ? from->position() : camera->transform().position();
    const Vec3 end = from ? followed->position() : world;  // from an origin, ground to ground
    const float metres = followRoads && from ? wayLength() : engine::Distance(start, end);
    text->text = std::to_string(static_cast<int>(std::lround(metres))) + " m";
  }
}

// The way is planned again every second (and for a new target), from where
// the car is and the way it faces, so a wrong turn gets a new way; turns
// already reached drop off its front.
void HUDNavigationMarker::followWay(const engine::Transform& to) {
  const engine::Transform& from = *origin;
  replanIn_ -= engine::Time::deltaTime();
  // The roads stay put through a drive: they are read from the scene again
  // only for a new target.
  if (wayTo_.get() != &to || !roads_) roads_ = RoadGraph::FromScene();
  if (wayTo_.get() != &to || replanIn_ <= 0 || way_.empty()) {
    roads_->Plan(from.position(), from.forward(), to.position(), way_);
    if (TurnsBackFromTarget(way_, from, to.position())) way_.assign(1, to.position());
    wayTo_ = &to;
    replanIn_ = kReplanSeconds;
  }
  const auto reached = [&](Vec3 p) {
    return engine::Distance(Vec3(p.x, 0, p.z), Vec3(from.position().x, 0, from.position().z)) <
           turnReached;
  };
  while (way_.size() > 1 && reached(way_.front())) way_.erase(way_.begin());
  if (!way_.empty()) lead_ = way_.front();
}

float HUDNavigationMarker::wayLength() const {
  float length = 0;
  Vec3 at = origin->position();
  for (const Vec3 p : way_) {
    length += engine::Distance(at, p);
    at = p;
  }
  return length;
}

// Looking for the controls walks every object on screen, so the list of them
// is made again only every `kControlsSeconds`; their rectangles are read each
// frame, and a control hidden since the last look is passed over.
void HUDNavigationMarker::findControls() {
  controls_.clear();
  engine::ForEachUiElement(
      [&](engine::GameObject& go, const engine::UiFrame&, const engine::Canvas&) {
        if (!Within(go.transform(), transform()) && IsControl(go)) controls_.emplace_back(&go);
      });
}

void HUDNavigationMarker::keepOffControls() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  controlsIn_ -= engine::Time::unscaledDeltaTime();
  if (controlsIn_ <= 0) {
    findControls();
    controlsIn_ = kControlsSeconds;
  }
  controlRects_.clear();
  for (const auto& control : controls_) {
    const engine::GameObject* go = control.get();
    if (!go || !go->activeInHierarchy() || !IsControl(*go)) continue;
    if (const auto frame = engine::FrameOf(*go)) controlRects_.push_back(frame->screenRect());
  }
  if (controlRects_.empty()) return;
  const std::optional<engine::UiFrame> own = engine::FrameOf(gameObject());
  if (!own) return;
  const engine::ScreenRect self = SubtreeRect(gameObject(), *own);
  const engine::ScreenRect screen{
      {0, 0},
      {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
  const Vec2 shift = ClearShift(self, controlRects_, screen, kControlGap);
  if (shift == Vec2(0, 0)) return;
  const engine::Transform* parent = transform().parent();
  const std::optional<engine::UiFrame> frame =
      parent ? engine::FrameOf(parent->gameObject()) : std::nullopt;
  if (!frame) return;
  rect->anchoredPosition += shift / frame->scale;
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
