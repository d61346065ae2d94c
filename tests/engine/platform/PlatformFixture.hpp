/*
 * Gives platform tests a clean start and a clean exit, and records what the engine reports while
 * they run.
 */
#pragma once
// A fresh world and default device profile; errors and game events captured.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventStream.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceProfile.hpp"

namespace engine::testing {

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() {
    World::Reset();
    DeviceProfile::instance().reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
  }
  ~PlatformTest() override {
    // Unlisten comes first, so the resets below send nothing to this object and the callback is
    // gone before events is destroyed.
    EventStream::Unlisten(listener);
    DeviceProfile::instance().reset();
    World::Reset();
  }
  // errors and events are declared before sink and listener, whose callbacks write to them.
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, nlohmann::json>> events;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  }};
  int listener = EventStream::Listen(
      [this](const std::string& e, const nlohmann::json& f) { events.emplace_back(e, f); });
};

}  // namespace engine::testing
