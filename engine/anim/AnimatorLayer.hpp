#pragma once
// What an animator's controller knows, as scene data: layers, each with its
// states. A state may have a length in seconds; when it has a length and a
// "next" state it is a one-shot that returns there (a "Pick" back to "Idle"),
// with "loop" it repeats, and otherwise it holds its last pose.
//   {"name": "Base", "defaultState": "Idle", "weight": 1,
//    "states": [{"name": "Idle"},
//               {"name": "Pick", "length": 1.2, "next": "Idle",
//                "events": [{"time": 0.6, "call": {...}}]}]}

#include <string>

#include "engine/anim/AnimationEvent.hpp"

namespace engine {

struct AnimatorState {
  std::string name;
  float length = 0;  // 0: no end
  std::string next;
  bool loop = false;
  List<AnimationEvent> events;
  void reflect(Visitor& v) {
    v.field("name", name);
    v.field("length", length);
    v.field("next", next);
    v.field("loop", loop);
    v.field("events", events);
  }
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  std::string defaultState;  // empty: the first state
  List<AnimatorState> states;
  void reflect(Visitor& v) {
    v.field("name", name);
    v.field("weight", weight);
    v.field("defaultState", defaultState);
    v.field("states", states);
  }
  // Null when the layer has no such state.
  const AnimatorState* find(const std::string& state) const {
    for (const AnimatorState& s : states)
      if (s.name == state) return &s;
    return nullptr;
  }
};

}  // namespace engine
