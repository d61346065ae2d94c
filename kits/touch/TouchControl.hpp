#pragma once
// Base of the on-screen controls. A control takes the finger that touches
// down on it (the topmost UI element under the finger must be the control or
// something inside it, so a panel above it keeps the finger) and follows that
// finger until it lifts. Disabling the control, hiding its object or
// disabling its canvas lets go at once: a figure whose controls the game
// takes away stops walking.
//
// A control needs a raycast target of its own, normally its Image.

#include <cstdint>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/input/Touch.hpp"

namespace kits {

class TouchControl : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Called by TouchInput once per frame at the input phase.
  void poll();
  bool pressed() const { return finger_.has_value(); }

 protected:
  // Each frame the finger is down (the frame it touches down included).
  virtual void held(const engine::Touch& touch) = 0;
  // After the finger lifted or the control let go; its values are already dropped.
  virtual void released() {}
  std::uint32_t source() const { return slot(); }
  // Whether a finger touching down at the point is this control's: by
  // default where the control (or something inside it) is the topmost UI
  // element.
  virtual bool takes(engine::Vec2 screenPoint) const { return hits(screenPoint); }

 private:
  bool canvasLive() const;
  bool hits(engine::Vec2 screenPoint) const;
  std::optional<engine::Touch> trackedTouch() const;
  void letGo();

  std::optional<int> finger_;
};

}  // namespace kits
