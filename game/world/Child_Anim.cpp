/*
 * Plays a named animator state on the child, first moving the child to the bed marker for
 * "WakeUp".
 */
#include "game/world/Child_Anim.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/Reflect.hpp"
#include "game/family/FamilyScene.hpp"

void Child_Anim::reflect(engine::Visitor& v) {
  v.field("Animation_Clip", Animation_Clip);
  v.op("Anim_Play", this, &Child_Anim::Anim_Play);
}

void Child_Anim::Start() {
  anim = GetComponent<engine::Animator>();
}

void Child_Anim::Anim_Play(std::string state) {
  // The move comes before the animator check, so it happens even when the call then throws.
  if (state == "WakeUp") family::PlaceAt(gameObject(), family::Named("ChildsleepPos"));
  if (!anim) throw std::runtime_error(describe() + ": no Animator to play " + state);
  anim->Play(state);
}
