#pragma once
// Small components for the runner's end-to-end tests: they touch every
// channel the transcript reports (log, store, scene loads, game events,
// class-wide fields) and every kind of field the runner reads and writes.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Math.hpp"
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

// Records what the physics engine tells its object: trigger enters and exits
// and collisions, with the other object's name and the first contact point.
// Each is also a log line.
class PhysicsProbe : public engine::Behaviour {
  HOMEDAY_COMPONENT(PhysicsProbe)
 public:
  int triggerEnters = 0;
  int triggerExits = 0;
  int collisions = 0;
  std::string lastOther;
  engine::Vec3 contactPoint{0, 0, 0};
  engine::Vec3 contactNormal{0, 0, 0};

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// Collects the marks that animation events, cutscenes and buttons call, in
// the order they came, at the game time they came.
class Marks : public engine::Behaviour {
  HOMEDAY_COMPONENT(Marks)
 public:
  engine::List<std::string> marks;

  void reflect(engine::Visitor& v) override;
  void Mark(std::string text);
};

// What the game would ask of the device: `reachable` reads the network
// reachability the device profile gives.
class DeviceProbe : public engine::Behaviour {
  HOMEDAY_COMPONENT(DeviceProbe)
 public:
  void reflect(engine::Visitor& v) override;
};

void RegisterFixtureComponents(engine::ComponentRegistry& registry);

}  // namespace homeday::fixture
