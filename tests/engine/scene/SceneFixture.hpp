/*
 * Supplies the scene tests with a component whose fields cover the kinds a scene file can set, and
 * with a fixture that starts each test from an empty World. Door and Waypoint list their fields in
 * reflect, and the names given there are the keys used in the JSON and in problem paths.
 */
#pragma once
// Test components and a fixture that points the engine at the fixture assets.

#include <gtest/gtest.h>

#include "engine/core/Binding.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Templates.hpp"

namespace engine::testing {

struct Waypoint {
  std::string label;
  Vec3 at{0, 0, 0};
  // Lets a list of Waypoints be read record by record; a key left out keeps the default above.
  void reflect(Visitor& v) {
    v.field("label", label);
    v.field("at", at);
  }
};

// Fields of every kind, references and an operation.
class Door : public Behaviour {
  HOMEDAY_COMPONENT(Door)
 public:
  float speed = 1;
  int openings = 0;
  bool locked = false;
  std::string label;
  std::string type = "hinged";  // shares its name with the component-type key
  Color tint;
  Ref<GameObject> frame;
  Ref<Door> partner;
  Ref<GameObject> spawn;  // a template original
  List<Waypoint> path;
  Event onOpen;
  // Shared by all Doors, so tests can count how many woke; the fixture sets it to zero for each
  // test.
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
  void Open() { ++openings; }
  void reflect(Visitor& v) override {
    v.field("speed", speed);
    v.field("openings", openings);
    v.field("locked", locked);
    v.field("label", label);
    v.field("type", type);
    v.field("tint", tint);
    v.field("frame", frame);
    v.field("partner", partner);
    v.field("spawn", spawn);
    v.field("path", path);
    v.field("onOpen", onOpen);
    // Makes Open callable by name from an event binding; a method not listed, like Slam, is
    // reported as no operation.
    v.op("Open", this, &Door::Open);
  }
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    World::Reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
    ComponentRegistry::instance().add<Door>();
    SetAssetsFolder(FIXTURES_DIR);
    Door::awakes = 0;
  }
  ~SceneTest() override { World::Reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) World::current().step(1.0 / 60);
  }
  // Declared before sink: members are destroyed in reverse order, so the vector outlives the sink
  // that writes to it.
  std::vector<std::string> errors;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  }};
};

}  // namespace engine::testing
