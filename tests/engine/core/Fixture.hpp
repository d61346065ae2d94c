#pragma once
// A fresh World per test and a recorder for the hooks of test behaviours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace engine::testing {

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  std::string joined() const {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
};

class WorldTest : public ::testing::Test {
 protected:
  // In the constructor, so members of derived fixtures are built in the new world.
  WorldTest() {
    World::Reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
  }
  void TearDown() override { World::Reset(); }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) World::current().step(dt);
  }
  Journal j;  // outlives the world, which TearDown empties
  std::vector<std::string> errors;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  }};
};

}  // namespace engine::testing
