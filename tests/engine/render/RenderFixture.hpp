#pragma once
// A fresh World per test with the render and UI components registered, a
// 1280x720 screen, scene loading from JSON, and the log's errors kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Register.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/ui/Register.hpp"

namespace engine::testing {

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    static const bool registered = [] {
      RegisterRenderComponents(ComponentRegistry::instance());
      RegisterUiComponents(ComponentRegistry::instance());
      return true;
    }();
    (void)registered;
    World::Reset();
    Screen::SetSize(1280, 720);
    Log::SetConsole(Log::ConsoleFormat::Off);
  }
  void TearDown() override { World::Reset(); }

  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) World::current().step(dt);
  }
  // Builds the objects of a scene document into the active scene; the
  // problems of a broken document are returned and nothing is kept.
  std::vector<Problem> load(const Json& doc) {
    SceneBuilder builder("test", World::current().activeScene());
    builder.addScene(doc);
    builder.buildAll();
    if (!builder.problems().empty()) {
      builder.discard();
      return builder.problems();
    }
    builder.activate();
    return {};
  }
  void loadOk(const Json& doc) {
    for (const Problem& p : load(doc)) ADD_FAILURE() << p.str();
  }
  void loadFile(const std::string& name) {
    std::vector<Problem> problems;
    const Json doc = ReadJsonFile(std::string(RENDER_FIXTURES) + "/" + name, problems);
    for (const Problem& p : problems) ADD_FAILURE() << p.str();
    loadOk(doc);
  }

  std::vector<std::string> errors;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  }};
};

}  // namespace engine::testing
