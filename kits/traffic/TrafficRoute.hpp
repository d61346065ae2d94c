#pragma once
// A road for the traffic: waypoints driven in order and, when `loop` is set,
// round again from the first. With no waypoints listed, the route's children
// in their order are the waypoints, so a loop is laid out by placing markers.

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace kits {

class TrafficRoute final : public engine::Behaviour {
  HOMEDAY_COMPONENT(TrafficRoute)
 public:
  engine::List<engine::Ref<engine::Transform>> waypoints;
  bool loop = true;

  int count() const;
  // Checked: a bad index or a destroyed waypoint throws, naming the route.
  engine::Vec3 point(int index) const;
  // The waypoint after `index`; -1 at the end of a route that does not loop.
  int next(int index) const;
  void reflect(engine::Visitor& v) override;
};

}  // namespace kits
