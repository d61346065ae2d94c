/*
 * Exercises the JSON device profile: loading a file over the defaults, reading dotted keys with a
 * caller's default, rejecting bad input, and telling listeners about changes. Tests write a
 * temporary file, load it into the one shared profile and read settings back by path. The base
 * fixture resets that profile around the test, and a failed load or set must leave the earlier
 * settings in place.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PlatformFixture.hpp"

namespace engine::testing {
namespace {

class DeviceProfileTest : public PlatformTest {
 protected:
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("homeday-profile-" + std::to_string(::getpid()) + ".json");
  // This also runs after a failed check, and remove accepts a path that was never written.
  ~DeviceProfileTest() override { std::filesystem::remove(file); }
  void write(const std::string& text) { std::ofstream(file) << text; }
  DeviceProfile& profile = DeviceProfile::instance();
};

TEST_F(DeviceProfileTest, FileKeysOverTheDefaults) {
  write(R"({"network": false, "ads": {"interstitial": {"fill": 0.5}}})");
  profile.loadFile(file);
  // The default passed in is the opposite of the file's value, so false cannot come from the
  // caller.
  EXPECT_FALSE(profile.get("network", true));
  EXPECT_EQ(profile.get<std::string>("platform", ""), "Android");  // a default
  EXPECT_DOUBLE_EQ(profile.get("ads.interstitial.fill", 1.0), 0.5);
  EXPECT_EQ(profile.get("ads.banner.fill", 7), 7);  // absent: the caller's default
  EXPECT_EQ(profile.source(), file.string());
}

// The form sdk/README.md shows: dotted keys in the file name the same settings as nested ones,
// and both forms can be mixed.
TEST_F(DeviceProfileTest, DottedFileKeysNameNestedSettings) {
  write(R"({"ads.init.fail": true, "ads": {"interstitial": {"fill": 0.5}},
            "ads.interstitial.latencyFrames": 3, "consent.region": "EEA"})");
  profile.loadFile(file);
  EXPECT_TRUE(profile.get("ads.init.fail", false));
  EXPECT_DOUBLE_EQ(profile.get("ads.interstitial.fill", 1.0), 0.5);
  EXPECT_EQ(profile.get("ads.interstitial.latencyFrames", 30), 3);
  EXPECT_EQ(profile.get<std::string>("consent.region", ""), "EEA");
}

TEST_F(DeviceProfileTest, BadFilesAreErrorsNamingFileAndKeyAndChangeNothing) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // after the file name
  };
  // 1e400 is beyond the range of a double, which ends near 1.8e308, so the parser itself refuses
  // it. The 200000 nested lists must end in an error rather than exhaust the stack. In the last
  // two rows ads is already a number or a list, so a dotted key cannot go through it.
  const Case cases[] = {
      {"syntax", R"({"network": tru})", ": not valid JSON"},
      {"not an object", R"([1, 2])", ": a device profile is a JSON object"},
      {"wrong type", R"({"network": "yes"})", ": \"network\": expected true, false"},
      {"wrong string", R"({"platform": 3})", ": \"platform\": expected a string, got 3"},
      {"number out of range", R"({"ads": {"interstitial": {"fill": 1e400}}})",
       ": not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {"too deep",
       R"({"push": {"messages": )" + std::string(200000, '[') + std::string(200000, ']') + "}}",
       ": \"push.messages\": too deeply nested (more than 128 levels)"},
      {"dotted key through a number", R"({"ads": 3, "ads.init.fail": true})",
       ": \"ads.init.fail\": a part of this key already holds a value that is not an object"},
      {"dotted key through a list", R"({"ads": [1], "ads.4000000000": true})",
       ": \"ads.4000000000\": a part of this key already holds a value that is not an object"},
  };
  // Set before the loads, this value also shows that a failed load does not fall back to the
  // defaults.
  profile.set("network", false);
  for (const Case& c : cases) {
    write(c.text);
    try {
      profile.loadFile(file);
      ADD_FAILURE() << c.what << " loaded";
    } catch (const ProfileError& e) {
      // rfind with position 0 can match only at the start, so this is a prefix test: the file name
      // must come first and more text may follow.
      EXPECT_EQ(std::string(e.what()).rfind(file.string() + c.message, 0), 0u)
          << c.what << ": " << e.what();
    }
    EXPECT_FALSE(profile.get("network", true)) << c.what;
    EXPECT_EQ(profile.source(), "defaults") << c.what;
  }
  EXPECT_THROW(profile.loadFile(file.string() + ".missing"), ProfileError);
}

TEST_F(DeviceProfileTest, ReadingAKeyAsTheWrongTypeNamesSourceAndKey) {
  write(R"({"ads": {"latency": "slow"}})");
  profile.loadFile(file);
  try {
    // The type of the default decides the type read: 1.0f asks for a number, and the stored string
    // is refused instead of giving 1.0.
    profile.get("ads.latency", 1.0f);
    FAIL() << "a string read as a number";
  } catch (const ProfileError& e) {
    EXPECT_EQ(std::string(e.what()),
              file.string() + ": \"ads.latency\": expected a number, got \"slow\"");
  }
}

TEST_F(DeviceProfileTest, RunTimeChangesReachListeners) {
  std::vector<std::pair<std::string, nlohmann::json>> seen;
  const int id = profile.listen(
      [&](const std::string& k, const nlohmann::json& v) { seen.emplace_back(k, v); });
  profile.set("network", false);
  profile.set("consent.region", "EEA");
  EXPECT_EQ(profile.get<std::string>("consent.region", ""), "EEA");
  EXPECT_THROW(profile.set("network", 3), ProfileError);
  EXPECT_THROW(profile.set("network.wifi", true), ProfileError);  // network is not an object
  EXPECT_FALSE(profile.get("network", true));
  profile.unlisten(id);
  // Of the five set calls, two were rejected and this one comes after unlisten, which leaves the
  // two entries checked below.
  profile.set("network", true);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<std::string, nlohmann::json>{"network", false}));
  EXPECT_EQ(seen[1].first, "consent.region");
}

}  // namespace
}  // namespace engine::testing
