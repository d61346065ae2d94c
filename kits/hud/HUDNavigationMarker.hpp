#pragma once
// A marker of the HUD navigation: while shown, it sits on the screen where
// `target` (raised by worldOffset) appears through the main camera. A target
// off the screen or behind the camera keeps the marker at the nearest screen
// edge, `edgeMargin` pixels in (`bottomMargin` from the bottom edge, which a
// banner may cover), so it still points the way. `distanceText`,
// if set, shows in whole metres ("12 m") how far the target is from `origin`
// (the car, for a chase camera some metres behind it), or from the camera.
// With `targets` listed the marker leads to the first of them that is active
// in the scene, the next stop of a drive, so hiding a parking bay once it is
// done moves the marker on to the following one; `visuals` (the arrow and the
// label, below the marker) is shown only while some target is there to lead to
// and a main camera to see it through.
// With `followRoads` the marker leads along the roads (the way the town's
// road network takes from `origin` to the target), to the next turn of that
// way rather than through the houses, and the distance is the length of the
// way. A way that would begin by turning back while the target lies ahead of
// the car (a car already off the road, heading across open ground to the bay)
// is dropped for the straight line to the target. Wherever it lands, the marker moves the least it
// must to keep off the on-screen controls (buttons, pedals, the joystick), so it never hides one.

#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/ScreenRect.hpp"
#include "kits/traffic/RoadGraph.hpp"

namespace engine {
class Text;
}

namespace kits {

class HUDNavigationMarker final : public engine::Behaviour {
  HOMEDAY_COMPONENT(HUDNavigationMarker)
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec3 worldOffset{0, 2, 0};
  float edgeMargin = 40;
  float bottomMargin = 40;
  engine::Ref<engine::Text> distanceText;
  engine::Ref<engine::Transform> origin;
  engine::List<engine::Ref<engine::Transform>> targets;
  engine::Ref<engine::GameObject> visuals;
  bool followRoads = false;
  float turnReached = 6;  // metres from `origin` at which a turn of the way is passed

  // What the marker leads to now: `target`, else the first active of `targets`.
  const engine::Transform* current() const;

  // Whether the target was in view when the marker was placed last.
  bool targetOnScreen() const { return onScreen_; }
  // The point the marker shows now: the next turn of the way, or the target.
  engine::Vec3 leadPoint() const { return lead_; }

  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;

 private:
  engine::Vec2 toScreen(engine::Vec3 viewPoint);
  void placeAt(engine::Vec2 screen);
  void keepOffControls();
  void findControls();
  void followWay(const engine::Transform& to);
  float wayLength() const;

  bool onScreen_ = false;
  engine::Vec3 lead_{0, 0, 0};
  std::vector<engine::Vec3> way_;  // the turns still ahead, ending at the target
  engine::Ref<const engine::Transform> wayTo_;
  std::optional<RoadGraph> roads_;
  float replanIn_ = 0;
  std::vector<engine::Ref<engine::GameObject>>
      controls_;                                  // what a finger presses, as last looked for
  std::vector<engine::ScreenRect> controlRects_;  // kept between frames
  float controlsIn_ = 0;
};

}  // namespace kits
