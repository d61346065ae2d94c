#pragma once
// Fixture objects built in code for the game's component tests.

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"

namespace game_test {

// An object below `parent` (or a root), optionally inactive.
inline engine::GameObject* Obj(const std::string& name, engine::GameObject* parent = nullptr,
                               bool active = true) {
  engine::GameObject* go = engine::GameObject::Create(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  go->SetActive(active);
  return go;
}

// An animator on `go` with one layer of `states` (its existing one is
// replaced). The states are in place before the animator wakes, as a loaded
// scene has them.
inline engine::Animator* AnimatorWithStates(engine::GameObject* go,
                                            const std::vector<std::string>& states) {
  const bool active = go->activeSelf();
  go->SetActive(false);
  auto* anim = go->GetComponent<engine::Animator>();
  if (!anim) anim = go->AddComponent<engine::Animator>();
  engine::AnimatorLayer layer;
  layer.name = "Base";
  for (const auto& s : states) {
    engine::AnimatorState state;
    state.name = s;
    layer.states.push_back(state);
  }
  anim->layers = {layer};
  go->SetActive(active);
  return anim;
}

inline engine::Text* Label(const std::string& name, engine::GameObject* parent = nullptr) {
  return Obj(name, parent)->AddComponent<engine::Text>();
}

}  // namespace game_test
