#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

namespace engine {

void AnimatedBehaviour::joinAnimationSystem() {
  if (joined_) return;
  joined_ = true;
  AnimationSystem::get().add(*this);
}

AnimationSystem::AnimationSystem() {
  World::current().addSystem(Phase::AfterUpdate, [this] { advanceAll(); });
}

AnimationSystem& AnimationSystem::get() {
  return World::current().service<AnimationSystem>();
}

void AnimationSystem::advanceAll() {
  std::erase_if(members_, [](const Ref<AnimatedBehaviour>& r) { return !r; });
  const TimeState& t = World::current().time();
  // An animation event may enable a new animated component: it joins at the
  // end and runs from the next frame.
  const std::size_t n = members_.size();
  for (std::size_t i = 0; i < n; ++i) {
    AnimatedBehaviour* b = members_[i].get();
    if (!b || !b->isActiveAndEnabled()) continue;
    World::current().guarded(b, "animation", [&] { b->advance(t.deltaTime, t.frameCount); });
  }
}

}  // namespace engine
