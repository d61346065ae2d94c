/*
 * Looks up the object's animator once in Awake; OnEnable depends on that lookup each time it plays
 * the state.
 */
#include "game/world/AnimationOnStart.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Reflect.hpp"

void AnimationOnStart::reflect(engine::Visitor& v) {
  v.field("AnimationName", AnimationName);
}

void AnimationOnStart::Awake() {
  animator = GetComponent<engine::Animator>();
}

void AnimationOnStart::OnEnable() {
  animator->Play(AnimationName);
}
