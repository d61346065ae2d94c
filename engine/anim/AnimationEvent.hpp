#pragma once
// A call bound in scene data to a moment of an animation state or cutscene:
//   {"time": 0.5, "call": {"target": "@Mom:Character_Controller", "method": "Pick"}}

#include <vector>

#include "engine/core/Binding.hpp"

namespace engine {

struct AnimationEvent {
  float time = 0;
  Binding call;
  void reflect(Visitor& v) {
    v.field("time", time);
    v.field("call", call);
  }
};

// Fires, in list order, every event whose time lies in (from, to]. A failing
// call is logged naming `owner` and the method, and the others still run.
void FireAnimationEvents(const List<AnimationEvent>& events, double from, double to,
                         const Component& owner);

// Time before the start of a state or cutscene, so events at 0 fire on the
// first advance.
inline constexpr double kBeforeStart = -1.0;

}  // namespace engine
