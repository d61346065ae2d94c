/*
 * Answers how many waypoints a route has, where each lies and which one follows. The three methods
 * agree on one source: the listed waypoints, or the child transforms while the list is empty.
 */
#include "kits/traffic/TrafficRoute.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Errors.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"

namespace kits {

void TrafficRoute::reflect(engine::Visitor& v) {
  v.field("waypoints", waypoints);
  v.field("loop", loop);
}

int TrafficRoute::count() const {
  return waypoints.empty() ? transform().childCount() : waypoints.Length();
}

engine::Vec3 TrafficRoute::point(int index) const {
  if (index < 0 || index >= count())
    throw engine::IndexOutOfRange(describe() + ": waypoint " + std::to_string(index) +
                                  " is outside a route of " + std::to_string(count()));
  // The range test above used the same count(), so the index is a valid child here.
  if (waypoints.empty()) return transform().GetChild(index).position();
  const engine::Transform* waypoint = waypoints[index].get();
  if (!waypoint)
    throw engine::MissingReference(describe() + ": waypoint " + std::to_string(index) +
                                   " is missing");
  return waypoint->position();
}

int TrafficRoute::next(int index) const {
  // With four waypoints, 2 leads to 3, and 3 leads to 0 on a loop or to -1 otherwise.
  if (index + 1 < count()) return index + 1;
  return loop ? 0 : -1;
}

}  // namespace kits
