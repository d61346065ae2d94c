/*
 * Common ground for the SDK tests, which change the device through Set, advance time with Frames
 * and read the outcome from OverlaysShown and events. The engine state is shared by the whole
 * process, so it is reset both before and after each test.
 */
#pragma once
// A fresh world, default device profile, a data folder of this process's own
// and a record of every SDK event, for each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EventStream.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "engine/render/Overlay.hpp"
#include "engine/store/DataFolder.hpp"
#include "sdk/core/FullScreen.hpp"

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::DeviceProfile::instance().reset();
    // This setting is static and a test may leave it off, so it is turned back on here.
    sdk::FullScreen::SetAutoClose(true);
    folder_ = std::filesystem::temp_directory_path() /
              ("homeday-sdk-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id and test name may have left.
    std::filesystem::remove_all(folder_);
    engine::SetDataFolder(folder_);
    listener_ =
        engine::EventStream::Listen([this](const std::string& channel, const nlohmann::json& f) {
          events.push_back({{"channel", channel}, {"fields", f}});
        });
  }
  void TearDown() override {
    // The listener captures this, so it must go before the fixture does.
    engine::EventStream::Unlisten(listener_);
    engine::World::Reset();
    engine::DeviceProfile::instance().reset();
    // The engine is pointed away from the folder before the folder is deleted.
    engine::SetDataFolder({});
    std::filesystem::remove_all(folder_);
  }

  static void Frames(int n) {
    // A fixed step makes 60 frames one simulated second, so tests can count frames exactly.
    for (int i = 0; i < n; ++i) engine::World::current().step(1.0 / 60);
  }
  static void Set(const std::string& key, nlohmann::json value) {
    engine::DeviceProfile::instance().set(key, std::move(value));
  }
  static std::size_t OverlaysShown() { return engine::Overlays::current().shown().size(); }

  // The value of `field` of each event on `channel` that has it ("event",
  // "call"), in order.
  std::vector<std::string> Names(const std::string& channel,
                                 const std::string& field = "event") const {
    std::vector<std::string> out;
    // The field is looked for first because indexing a const json object with a missing key is
    // undefined. A field that is not a string makes get throw.
    for (const auto& e : events)
      if (e["channel"] == channel && e["fields"].contains(field))
        out.push_back(e["fields"][field].get<std::string>());
    return out;
  }

  std::vector<nlohmann::json> events;
  // Open to tests so that one can empty the folder between two runs.
  std::filesystem::path folder_;

 private:
  int listener_ = 0;
};
