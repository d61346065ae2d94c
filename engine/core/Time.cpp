/*
 * Answers the static Time calls from the current World's TimeState, fetched afresh on each call.
 */
#include "engine/core/Time.hpp"

#include "engine/core/World.hpp"

namespace engine {
namespace {
TimeState& T() {
  return World::current().time();
}
}  // namespace

// Fallback for current() while current_ is null.
const TimeState& Time::lookup() {
  return T();
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
// Narrowed from double on return: from 65536 s on, a float moves in steps of 1/128 s.
float Time::time() {
  return static_cast<float>(T().time);
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(T().unscaledTime);
}
float Time::fixedDeltaTime() {
  return T().fixedDeltaTime;
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::setTimeScale(float scale) {
  T().timeScale = scale < 0 ? 0 : scale;
}
long long Time::frameCount() {
  return T().frameCount;
}
// Zero, negative and NaN fail the comparison and become 0.0001, so the step stays positive.
void Time::setFixedDeltaTime(float seconds) {
  T().fixedDeltaTime = seconds > 1e-4f ? seconds : 1e-4f;
}

}  // namespace engine
