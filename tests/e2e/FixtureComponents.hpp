#pragma once
// Small components for the runner's end-to-end tests: they touch every
// channel the transcript reports (log, store, scene loads, game events,
// class-wide fields) and every kind of field the runner reads and writes.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace homeday::fixture {

// Counts; its operations are what the scenarios call.
class Counter : public engine::Behaviour {
  HOMEDAY_COMPONENT(Counter)
 public:
  static int total;  // class-wide: every Add on every counter

  int count = 0;
  float rate = 0;  // progress per second of game time
  float progress = 0;
  std::string title;
  engine::Ref<engine::GameObject> panel;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

  void Add(int n);
  void Save();
  void Report();
  void Announce(std::string text);
  void ShowPanel(bool on);
  void Broken();
  void Switch(std::string scene);
};

// Counts down in game time; at zero says "Time's up" and loads `next`.
class Countdown : public engine::Behaviour {
  HOMEDAY_COMPONENT(Countdown)
 public:
  static bool timeup;

  float seconds = 1;
  std::string next;

  void reflect(engine::Visitor& v) override;
  void Update() override;
};

void RegisterFixtureComponents(engine::ComponentRegistry& registry);

}  // namespace homeday::fixture
