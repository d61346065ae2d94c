#pragma once
// Fixture objects built in code for the game's component tests.

#include <string>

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

inline engine::Text* Label(const std::string& name, engine::GameObject* parent = nullptr) {
  return Obj(name, parent)->AddComponent<engine::Text>();
}

}  // namespace game_test
