/*
 * Plays a timeline once from 0 to its duration. Play rewinds and starts it; advance moves the
 * clock and passes each newly crossed span to the events.
 */
#include "engine/anim/Cutscene.hpp"

#include <algorithm>

namespace engine {

void Cutscene::Play() {
  time_ = 0;
  firedUpTo_ = kBeforeStart;
  state_ = State::Playing;
  startedFrame_ = World::current().time().frameCount;
}

void Cutscene::Stop() {
  time_ = 0;
  firedUpTo_ = kBeforeStart;
  state_ = State::Done;
}

void Cutscene::OnEnable() {
  joinAnimationSystem();
  if (playOnAwake) Play();
}

void Cutscene::advance(float deltaTime, long long frame) {
  if (state_ != State::Playing || startedFrame_ == frame) return;
  time_ = std::min(time_ + deltaTime, static_cast<double>(duration));
  // Clock, mark and state are settled before the events fire, so an event that calls Play or Stop
  // on this cutscene is not overwritten.
  const double from = firedUpTo_;
  firedUpTo_ = time_;
  if (time_ >= duration) state_ = State::Done;
  FireAnimationEvents(events, from, time_, *this);
}

void Cutscene::reflect(Visitor& v) {
  v.field("duration", duration);
  v.field("playOnAwake", playOnAwake);
  v.field("events", events);
  v.op("Play", this, &Cutscene::Play);
  v.op("Stop", this, &Cutscene::Stop);
}

}  // namespace engine
