/*
 * Checks how the data folder is chosen from an override, XDG_DATA_HOME and HOME, when it gets
 * created, and that the shared preference store opens inside it. The variables and the override
 * are process-wide, so the fixture saves the variables before a test and puts them back
 * afterwards. The tests change these settings freely and then ask DataFolder() again, which has to
 * reflect the new state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/DataFolder.hpp"
#include "store_test_util.hpp"

namespace {

using store_test::fs::path;

class PrefsDataFolder : public store_test::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    saveEnv("XDG_DATA_HOME", savedXdg_);
    saveEnv("HOME", savedHome_);
  }
  void TearDown() override {
    // The override would otherwise outlive this test and decide the folder for the next one; an
    // empty path clears it.
    engine::SetDataFolder({});
    restoreEnv("XDG_DATA_HOME", savedXdg_);
    restoreEnv("HOME", savedHome_);
    StoreFixture::TearDown();
  }
  // nullopt removes the variable, which is a different state from setting it to empty text; the
  // final 1 lets setenv overwrite an existing value.
  static void setEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  static void saveEnv(const char* name, std::optional<std::string>& out) {
    const char* v = std::getenv(name);
    // Copied at once, because getenv's pointer may stop being valid when setenv changes the
    // variable.
    out = v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void restoreEnv(const char* name, const std::optional<std::string>& v) { setEnv(name, v); }
  std::optional<std::string> savedXdg_, savedHome_;
};

TEST_F(PrefsDataFolder, ResolutionOrder) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home, override_;
    std::string expected;
  };
  const Case cases[] = {
      {"override wins", "/x", "/h", "/custom/dir", "/custom/dir"},
      {"xdg", "/x", "/h", std::nullopt, "/x/homeday"},
      {"relative xdg is ignored", "rel/x", "/h", std::nullopt, "/h/.local/share/homeday"},
      {"empty xdg is ignored", "", "/h", std::nullopt, "/h/.local/share/homeday"},
      {"home", std::nullopt, "/h", std::nullopt, "/h/.local/share/homeday"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setEnv("XDG_DATA_HOME", c.xdg);
    setEnv("HOME", c.home);
    // The empty path has to clear the previous override: the first row leaves /custom/dir behind,
    // and the second expects /x/homeday.
    engine::SetDataFolder(c.override_ ? path(*c.override_) : path());
    EXPECT_EQ(engine::DataFolder(), path(c.expected));
  }
  // No HOME at all still yields a usable absolute folder.
  setEnv("XDG_DATA_HOME", std::nullopt);
  setEnv("HOME", std::nullopt);
  engine::SetDataFolder({});
  EXPECT_TRUE(engine::DataFolder().is_absolute());
  EXPECT_EQ(engine::DataFolder().filename(), "homeday-data");
}

TEST_F(PrefsDataFolder, DataFolderDoesNotCreateEnsureDataFolderDoes) {
  // Neither xdg nor homeday exists yet, so EnsureDataFolder has to create both levels.
  setEnv("XDG_DATA_HOME", (dir / "xdg").string());
  const path expected = dir / "xdg" / "homeday";
  EXPECT_EQ(engine::DataFolder(), expected);
  EXPECT_FALSE(store_test::fs::exists(expected));
  EXPECT_EQ(engine::EnsureDataFolder(), expected);
  EXPECT_TRUE(store_test::fs::is_directory(expected));

  // Unusable location: the throwing form throws, the error_code form reports.
  engine::SetDataFolder("/proc/homeday-cannot-exist");
  EXPECT_THROW(engine::EnsureDataFolder(), std::filesystem::filesystem_error);
  std::error_code ec;
  EXPECT_EQ(engine::EnsureDataFolder(ec), path("/proc/homeday-cannot-exist"));
  EXPECT_TRUE(ec);
}

// Prefs::instance() before Prefs::open() uses the default data folder.
TEST_F(PrefsDataFolder, SharedInstanceDefaultsToTheDataFolder) {
  setEnv("XDG_DATA_HOME", (dir / "xdg").string());
  engine::Prefs::close();
  engine::Prefs::instance().SetString("player", "Ada");
  EXPECT_EQ(engine::Prefs::instance().file(), dir / "xdg" / "homeday" / "prefs.sqlite3");
  EXPECT_TRUE(store_test::fs::exists(dir / "xdg" / "homeday" / "prefs.sqlite3"));

  engine::Prefs::close();
  engine::SetDataFolder(dir / "data-dir");  // the app's --data-dir
  EXPECT_EQ(engine::Prefs::instance().GetString("player", "none"), "none");
  // An override is used as it stands, with no homeday level added below it.
  EXPECT_EQ(engine::Prefs::instance().file(), dir / "data-dir" / "prefs.sqlite3");
  EXPECT_TRUE(errors.empty()) << allErrors();
}

}  // namespace
