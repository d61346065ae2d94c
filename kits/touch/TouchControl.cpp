/*
 * Ties one finger at a time to an on-screen control. OnEnable registers the control with
 * TouchInput, whose polling either looks for a new finger or passes the tracked one to held(), and
 * every way of losing the finger ends in letGo().
 */
#include "kits/touch/TouchControl.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "kits/touch/TouchInput.hpp"

namespace kits {

using engine::Touch;
using engine::TouchPhase;

void TouchControl::OnEnable() {
  TouchInput::get().add(*this);
}

void TouchControl::OnDisable() {
  letGo();
  TouchInput::get().remove(*this);
}

void TouchControl::poll() {
  if (!canvasLive()) return letGo();
  if (finger_) {
    const std::optional<Touch> touch = trackedTouch();
    // A finger missing from the touch list counts as lifted, so a control cannot stay pressed
    // without one.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
      return letGo();
    return held(*touch);
  }
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const Touch touch = engine::Input::GetTouch(i);
    // Only a touch that begins here is taken; a finger sliding in from elsewhere is ignored.
    if (touch.phase != TouchPhase::Began || !takes(touch.position)) continue;
    finger_ = touch.fingerId;
    return held(touch);
  }
}

bool TouchControl::canvasLive() const {
  const auto* canvas = GetComponentInParent<engine::Canvas>();
  return canvas && canvas->enabled();
}

bool TouchControl::hits(engine::Vec2 screenPoint) const {
  const engine::GameObject* hit = engine::EventSystem::get().RaycastTarget(screenPoint);
  return hit && hit->transform().IsChildOf(transform());
}

std::optional<Touch> TouchControl::trackedTouch() const {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const Touch touch = engine::Input::GetTouch(i);
    if (touch.fingerId == *finger_) return touch;
  }
  return std::nullopt;
}

void TouchControl::letGo() {
  if (!finger_) return;
  // Cleared before released() runs, so pressed() is already false there.
  finger_.reset();
  TouchInput::get().release(source());
  released();
}

}  // namespace kits
