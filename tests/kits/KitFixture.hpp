#pragma once
// A fresh World per test with the kits registered, builders for the ground,
// walls, figures and UI elements, and the log's warnings and errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/input/Screen.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "kits/car/Register.hpp"
#include "kits/character/Register.hpp"
#include "kits/hud/Register.hpp"
#include "kits/touch/Register.hpp"
#include "kits/traffic/Register.hpp"

namespace kits::testing {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Records the trigger volumes entered by the objects that reach it.
class TriggerProbe : public engine::Behaviour {
  HOMEDAY_COMPONENT(TriggerProbe)
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.name()); }
};

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    engine::World::Reset();
    engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    auto& registry = engine::ComponentRegistry::instance();
    RegisterTouchKitComponents(registry);
    RegisterCharacterKitComponents(registry);
    RegisterCarKitComponents(registry);
    RegisterTrafficKitComponents(registry);
    RegisterHudKitComponents(registry);
  }
  ~KitTest() override { engine::World::Reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::current().step(1.0 / 60);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  // A solid box of `size` centred at `center`.
  GameObject& box(const std::string& name, Vec3 center, Vec3 size, float friction = 0.6f) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(center);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->size = size;
    collider->material.friction = friction;
    return *go;
  }
  // Flat ground whose top is at y = 0.
  GameObject& ground(float friction = 0.6f) {
    return box("Ground", {0, -0.5f, 0}, {200, 1, 200}, friction);
  }
  // A walking figure 1.8 m tall standing with its feet at `feet`.
  GameObject& figure(const std::string& name, Vec3 feet) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(feet);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    return *go;
  }

  GameObject& canvas(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Canvas>();
    return *go;
  }
  // A UI element with an Image (so it can be touched) below `parent`, at
  // `position` from the parent's centre; canvas units are screen pixels here.
  GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    go->AddComponent<engine::Image>();
    return *go;
  }
  static Vec2 screenCentre() {
    return {engine::Screen::kDefaultWidth / 2.f, engine::Screen::kDefaultHeight / 2.f};
  }

  std::vector<std::string> warnings, errors;
  engine::ScopedLogSink sink{[this](engine::LogLevel l, const std::string& m) {
    (l == engine::LogLevel::Error ? errors : warnings).push_back(m);
  }};
};

}  // namespace kits::testing
