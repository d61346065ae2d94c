/*
 * Finds the marker canvas by object name and hands out its markers by index. ShowMarker and
 * HideMarker, exposed here as operations, both pass through the bounds check in Marker.
 */
#include "kits/hud/HUDNavigationCanvas.hpp"

#include <string>

#include "engine/core/Errors.hpp"
#include "engine/core/Reflect.hpp"

namespace kits {

HUDNavigationCanvas* HUDNavigationCanvas::Find() {
  engine::GameObject* object = engine::GameObject::Find(kObjectName);
  return object ? object->GetComponent<HUDNavigationCanvas>() : nullptr;
}

void HUDNavigationCanvas::reflect(engine::Visitor& v) {
  v.op("ShowMarker", this, &HUDNavigationCanvas::ShowMarker);
  v.op("HideMarker", this, &HUDNavigationCanvas::HideMarker);
}

int HUDNavigationCanvas::markerCount() const {
  // Without a first child there is no holder to ask, so the count is 0 and Marker throws for
  // whatever index it gets.
  return transform().childCount() == 0 ? 0 : transform().GetChild(0).childCount();
}

engine::GameObject& HUDNavigationCanvas::Marker(int index) const {
  if (index < 0 || index >= markerCount())
    throw engine::IndexOutOfRange(describe() + ": marker " + std::to_string(index) +
                                  " is outside its " + std::to_string(markerCount()) + " markers");
  return transform().GetChild(0).GetChild(index).gameObject();
}

}  // namespace kits
