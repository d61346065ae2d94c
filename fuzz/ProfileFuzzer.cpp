// Device profiles as `--profile FILE` reads them, and the settings the SDK stand-ins read
// from them (every reader, on keys of every kind, and the push schedule).

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DeviceProfile.hpp"
#include "sdk/core/ProfileSettings.hpp"
#include "sdk/push/PushSchedule.hpp"

namespace {

const std::filesystem::path& ProfileFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("homeday-fuzz-profile-" + std::to_string(getpid()) + ".json");
  return file;
}

// Reads `key` with every reader; a wrong kind or range is the reader's ProfileError.
void ReadEveryWay(const std::string& key) {
  const auto attempt = [](auto read) {
    try {
      read();
    } catch (const engine::ProfileError&) {
    }
  };
  attempt([&] { sdk::Flag(key, false); });
  attempt([&] { sdk::Text(key, ""); });
  attempt([&] { sdk::Fraction(key, 1); });
  attempt([&] { sdk::Frames(key, 0); });
  attempt([&] { sdk::LatencyFrames(key, 0); });
  attempt([&] { sdk::Seconds(key, 1); });
  attempt([&] { sdk::Count(key, 0); });
  attempt([&] { sdk::Amount(key, 0); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(ProfileFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::DeviceProfile& profile = engine::DeviceProfile::instance();
  profile.reset();
  try {
    profile.loadFile(ProfileFile());
  } catch (const engine::ProfileError&) {
    return 0;
  }
  for (const char* key :
       {"network", "ads.init.fail", "ads.interstitial.fill", "ads.rewarded.latencyFrames",
        "ads.rewarded.durationSeconds", "ads.rewarded.paidMicros", "ads.rewarded.rewardAmount",
        "consent.region", "push.token", "review.latencyFrames"})
    ReadEveryWay(key);
  try {
    sdk::push::ParseSchedule(profile.get<nlohmann::json>("push.messages", nlohmann::json::array()),
                             profile.source());
  } catch (const engine::ProfileError&) {
  }
  return 0;
}
