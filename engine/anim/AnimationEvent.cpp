/*
 * Fires the events that a step in time has passed.
 */
#include "engine/anim/AnimationEvent.hpp"

#include "engine/core/World.hpp"

namespace engine {

void FireAnimationEvents(const List<AnimationEvent>& events, double from, double to,
                         const Component& owner) {
  for (const AnimationEvent& e : events) {
    // The start is excluded, so (0, 0.5] then (0.5, 1] fire an event at 0.5 once.
    if (e.time <= from || e.time > to) continue;
    World::current().guarded(&owner, ("animation event " + e.call.method).c_str(),
                             [&] { e.call.invoke(); });
  }
}

}  // namespace engine
