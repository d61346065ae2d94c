#pragma once
// Game time as the components read it. One frame's delta is the frame time
// capped at 1/3 s, times the time scale; the unscaled values ignore the scale.

namespace engine {

struct TimeState {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real (or simulated real) seconds since start
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  long long frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

class Time {
 public:
  // Inside FixedUpdate and the physics step this is the fixed step.
  static float deltaTime() {
    const TimeState& t = current();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
  }
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static long long frameCount();
  static void setFixedDeltaTime(float seconds);

 private:
  friend class World;
  // The current world's time, which the world points to as it becomes
  // current: most Updates read the frame time, and read it without a lookup.
  static const TimeState& current() { return current_ ? *current_ : lookup(); }
  static const TimeState& lookup();
  inline static TimeState* current_ = nullptr;
};

}  // namespace engine
