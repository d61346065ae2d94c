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
  // Copy: an animation event may enable a new animated component.
  const auto members = members_;
  for (const auto& ref : members) {
    AnimatedBehaviour* b = ref.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    World::current().guarded(b, "animation", [&] { b->advance(t.deltaTime, t.frameCount); });
  }
}

}  // namespace engine
