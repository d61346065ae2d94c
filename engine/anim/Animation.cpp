/*
 * Plays named clips as a clock only: the playing name and its elapsed time are the whole state,
 * and an empty name means stopped. Play starts a clip, then advance moves it on once per frame.
 */
#include "engine/anim/Animation.hpp"

#include "engine/core/Log.hpp"

namespace engine {

const AnimationClipInfo* Animation::find(const std::string& name) const {
  for (const AnimationClipInfo& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play() {
  return Play(clip);
}

bool Animation::Play(const std::string& name) {
  if (!find(name)) {
    Log::Warning("Animation on '" + gameObject().name + "': no clip '" + name + "'");
    return false;
  }
  playing_ = name;
  time_ = 0;
  startedFrame_ = World::current().time().frameCount;
  return true;
}

void Animation::Stop() {
  playing_.clear();
  time_ = 0;
}

void Animation::OnEnable() {
  joinAnimationSystem();
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::advance(float deltaTime, long long frame) {
  const AnimationClipInfo* c = find(playing_);
  if (!c || startedFrame_ == frame) return;
  time_ += deltaTime;
  if (time_ < c->length) return;
  // Whole rounds come off at once: 4.7 s into a 1.5 s loop drops three rounds and leaves 0.2. A
  // loop of length 0 stops instead, which avoids dividing by zero.
  if (c->loop && c->length > 0)
    time_ -= c->length * static_cast<long long>(time_ / c->length);
  else
    Stop();
}

void Animation::reflect(Visitor& v) {
  v.field("clips", clips);
  v.field("clip", clip);
  v.field("playAutomatically", playAutomatically);
  v.op("Play", [this](const std::vector<Json>& args) -> Json {
    return args.empty() ? Play() : Play(detail::Arg<std::string>(args, 0, "Play"));
  });
  v.op("Stop", this, &Animation::Stop);
}

}  // namespace engine
