#pragma once
// The HUD navigation canvas object, named "HUDNavigationCanvas" in the
// levels so the props find it by name. Its first child holds the markers,
// one child each; a marker is shown while its object is active. Props and
// scene bindings switch them by index.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace kits {

class HUDNavigationCanvas final : public engine::Behaviour {
  HOMEDAY_COMPONENT(HUDNavigationCanvas)
 public:
  static constexpr const char* kObjectName = "HUDNavigationCanvas";

  // The active canvas object of that name with this component, or null.
  static HUDNavigationCanvas* Find();

  int markerCount() const;
  // Checked: a bad index throws, naming the canvas and the count.
  engine::GameObject& Marker(int index) const;
  void ShowMarker(int index) { Marker(index).SetActive(true); }
  void HideMarker(int index) { Marker(index).SetActive(false); }
  void reflect(engine::Visitor& v) override;
};

}  // namespace kits
