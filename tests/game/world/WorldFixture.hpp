#pragma once
// Small family-house pieces built in code: the mother (tagged "Player", with
// her door button), trigger zones and animators with the door states.

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/family/Character_Controller.hpp"
#include "tests/engine/core/Fixture.hpp"
#include "tests/game/FixtureObjects.hpp"

namespace world_test {

using engine::GameObject;

class WorldObjectsTest : public engine::testing::WorldTest {
 protected:
  // One physics step per frame.
  void steps(int n) { frames(n, 0.02); }

  GameObject* object(const std::string& name, engine::Vec3 position = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(position);
    return go;
  }
  // A 2 m trigger cube.
  GameObject* zone(const std::string& name, engine::Vec3 position) {
    GameObject* go = object(name, position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    return go;
  }
  // Someone who can walk into zones, far from all of them.
  GameObject* person(const std::string& name, const std::string& tag) {
    GameObject* go = object(name, {100, 0, 0});
    go->tag = tag;
    go->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    return go;
  }
  GameObject* mother() {
    GameObject* go = person("Mother", "Player");
    button = object("DoorButton");
    button->SetActive(false);
    go->AddComponent<Character_Controller>()->DoorButton = button;
    return go;
  }
  engine::Animator* animator(GameObject* go, std::vector<std::string> states) {
    return game_test::AnimatorWithStates(go, states);
  }
  static void walkTo(GameObject* go, engine::Vec3 position) {
    go->transform().setPosition(position);
  }

  GameObject* button = nullptr;
};

}  // namespace world_test
