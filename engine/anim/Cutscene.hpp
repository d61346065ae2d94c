#pragma once
// A cutscene asset on its holder object. It plays while the holder is
// active: showing the holder starts it from 0 (with playOnAwake), time runs in
// scaled game time, and it is Done once `duration` has passed. Hiding the
// holder stops it. Events at times call component operations.
//   {"type": "Cutscene", "duration": 12.5, "events": [{"time": 3, "call": {...}}]}

#include "engine/anim/AnimationEvent.hpp"
#include "engine/anim/AnimationSystem.hpp"

namespace engine {

class Cutscene : public AnimatedBehaviour {
  HOMEDAY_COMPONENT(Cutscene)
 public:
  enum class State { Playing, Done };

  float duration = 0;
  bool playOnAwake = true;
  List<AnimationEvent> events;

  double time() const { return time_; }
  State state() const { return state_; }
  void Play();
  // Back to the start, not playing.
  void Stop();

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void advance(float deltaTime, long long frame) override;
  void reflect(Visitor& v) override;

 private:
  double time_ = 0;
  double firedUpTo_ = kBeforeStart;
  State state_ = State::Done;
  long long startedFrame_ = -1;
};

}  // namespace engine
