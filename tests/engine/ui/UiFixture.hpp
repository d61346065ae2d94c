#pragma once
// A fresh World with the UI types registered, a probe component for scene
// bindings, and helpers to build UI objects in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Binding.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Screen.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Register.hpp"

namespace engine::testing {

// Records what the menu's controls call.
class MenuProbe : public Behaviour {
  HOMEDAY_COMPONENT(MenuProbe)
 public:
  std::vector<int> plays;
  std::vector<bool> holds;
  int changes = 0;
  void Play(int which) { plays.push_back(which); }
  void Hold(bool down) { holds.push_back(down); }
  void Changed() { ++changes; }
  void reflect(Visitor& v) override {
    v.op("Play", this, &MenuProbe::Play);
    v.op("Hold", this, &MenuProbe::Hold);
    v.op("Changed", this, &MenuProbe::Changed);
  }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    World::Reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
    RegisterUiComponents(ComponentRegistry::instance());
    ComponentRegistry::instance().add<MenuProbe>();
    SetAssetsFolder(FIXTURES_DIR);
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  ~UiTest() override {
    World::Reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
  void frame() { World::current().step(1.0 / 60); }

  // A UI object below `parent` with a rectangle of `size` at `position`
  // from the parent's centre.
  GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *go;
  }
  GameObject& canvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return *go;
  }

  std::vector<std::string> warnings, errors;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    (l == LogLevel::Error ? errors : warnings).push_back(m);
  }};
};

}  // namespace engine::testing
