#pragma once
// Advances every animator, legacy animation and cutscene once per frame, after
// the Updates (so a state played in Update is visible to LateUpdate and starts
// counting time from the next frame).

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

namespace engine {

// A behaviour whose time the animation system advances.
class AnimatedBehaviour : public Behaviour {
 public:
  // `frame` is the current frame number: anything started in this same frame
  // waits for the next one.
  virtual void advance(float deltaTime, long long frame) = 0;

 protected:
  // Call from OnEnable; joins the system once for the component's lifetime.
  void joinAnimationSystem();

 private:
  bool joined_ = false;
};

class AnimationSystem : public Service {
 public:
  AnimationSystem();
  static AnimationSystem& get();
  void add(AnimatedBehaviour& b) { members_.push_back(Ref<AnimatedBehaviour>(b)); }
  std::size_t size() const { return members_.size(); }

 private:
  void advanceAll();
  std::vector<Ref<AnimatedBehaviour>> members_;  // join order, so runs repeat exactly
};

}  // namespace engine
