/*
 * Update compares the animator's layer 0 state with ReachStates and calls SetActive only when the
 * answer differs from the hand's present state; Start applies it once unconditionally.
 */
#include "game/family/PickUpHand.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Reflect.hpp"

void PickUpHand::reflect(engine::Visitor& v) {
  v.field("Hand", Hand);
  v.field("ReachStates", ReachStates);
}

void PickUpHand::Start() {
  if (Hand) Hand->SetActive(reaching());
}

void PickUpHand::Update() {
  if (!Hand) return;
  const bool reach = reaching();
  if (Hand->activeSelf() != reach) Hand->SetActive(reach);
}

bool PickUpHand::reaching() const {
  const auto* animator = GetComponent<engine::Animator>();
  // A figure without an animator counts as not reaching, so its hand stays off.
  if (!animator) return false;
  const std::string& state = animator->currentState(0);
  for (int i = 0; i < ReachStates.Length(); ++i)
    if (ReachStates[i] == state) return true;
  return false;
}
