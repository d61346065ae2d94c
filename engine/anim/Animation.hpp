#pragma once
// The legacy clip player: a list of named clips with lengths, one playing at
// a time. A clip without "loop" stops at its end.
//   {"type": "Animation", "clip": "Idle_1",
//    "clips": [{"name": "Eat", "length": 2}, {"name": "Idle_1", "length": 1.5, "loop": true}]}

#include <string>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Reflect.hpp"

namespace engine {

struct AnimationClipInfo {
  std::string name;
  float length = 1;
  bool loop = false;
  void reflect(Visitor& v) {
    v.field("name", name);
    v.field("length", length);
    v.field("loop", loop);
  }
};

class Animation : public AnimatedBehaviour {
  HOMEDAY_COMPONENT(Animation)
 public:
  List<AnimationClipInfo> clips;
  std::string clip;  // the default clip
  bool playAutomatically = true;

  // False (with a warning naming the object) when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(const std::string& name) const { return !name.empty() && playing_ == name; }
  // The clip playing (empty when none) and how far it is.
  const std::string& playing() const { return playing_; }
  float time() const { return static_cast<float>(time_); }

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void advance(float deltaTime, long long frame) override;
  void reflect(Visitor& v) override;

 private:
  const AnimationClipInfo* find(const std::string& name) const;

  std::string playing_;
  double time_ = 0;
  long long startedFrame_ = -1;
};

}  // namespace engine
