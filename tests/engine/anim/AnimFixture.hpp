#pragma once
// A fresh world, warnings captured, and components filled from JSON the way
// scene files fill them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Binding.hpp"
#include "engine/core/World.hpp"

namespace engine::testing {

// Counts calls made by animation events.
class Counter : public Behaviour {
  HOMEDAY_COMPONENT(Counter)
 public:
  int hits = 0;
  void Hit() { ++hits; }
  void reflect(Visitor& v) override { v.op("Hit", this, &Counter::Hit); }
};

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() {
    World::Reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
  }
  ~AnimTest() override { World::Reset(); }

  // Sets fields of `c` from a JSON object; "@Name:Type" references resolve to
  // live objects.
  static void fill(Component& c, const char* json) {
    LoadContext ctx;
    ctx.resolve = [](const std::string& token) -> Object* {
      const std::string ref = token.substr(1);
      const auto colon = ref.find(':');
      GameObject* go = GameObject::Find(ref.substr(0, colon));
      if (!go || colon == std::string::npos) return go;
      return go->GetComponentByTypeName(ref.substr(colon + 1));
    };
    const Json j = Json::parse(json);
    JsonReader reader(j, ctx);
    c.reflect(reader);
    reader.finish();
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) World::current().step(dt);
  }
  bool warned(const std::string& part) const {
    for (const auto& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Warning) warnings.push_back(m);
    if (l == LogLevel::Error) errors.push_back(m);
  }};
};

}  // namespace engine::testing
