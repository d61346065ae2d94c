#pragma once
// Fixture for game tests: a fresh World, a private store in a temporary
// folder, and the components registered as the app registers them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/ComponentRegistry.hpp"
#include "engine/store/Prefs.hpp"
#include "tests/engine/core/Fixture.hpp"

namespace game_test {

namespace fs = std::filesystem;

inline fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "homeday-game-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

class GameTest : public engine::testing::WorldTest {
 protected:
  GameTest() : dir_(MakeTempDir()) { engine::Prefs::open(dir_); }
  ~GameTest() override {
    engine::Prefs::close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  engine::Prefs& prefs() { return engine::Prefs::instance(); }
  // The store as a restarted app sees it.
  void reopenStore() {
    engine::Prefs::close();
    engine::Prefs::open(dir_);
  }
  const fs::path& dataDir() const { return dir_; }

 private:
  fs::path dir_;
};

}  // namespace game_test
