// The real game on a data folder it cannot save to: a second game beside a running one, a full
// disk, a folder that cannot be written. Each runs a scenario in a child process whose expects
// check what the player sees (the notice, the complete panel) and that the saved progress is
// shown; afterwards the store on disk is checked.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "engine/store/Prefs.hpp"
#include "tests/e2e/StoreFileLayer.hpp"
#include "tests/engine/store/StoreHeldElsewhere.hpp"

namespace {

namespace fs = std::filesystem;

// The game's exit status for `args` in a child; `setUp` runs in the child first.
int Game(std::vector<std::string> args, const std::function<bool()>& setUp = {}) {
  const pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "w", stderr);
    if (setUp && !setUp()) _exit(20);
    args.insert(args.begin(), "homeday");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    _exit(homeday::RunApp(static_cast<int>(argv.size()), argv.data(), {}));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

class SaveFailureTest : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("homeday-saves-" + std::to_string(getpid()));
  fs::path data = root / "data";

  void SetUp() override {
    fs::remove_all(root);
    // A player well into the game.
    engine::Prefs store(data);
    store.Commit(engine::Prefs::Batch()
                     .SetInt("Reward", 1)
                     .SetInt("Reviewed", 1)
                     .SetInt("Coins", 3511)
                     .SetInt("UnlockFamilyLevel", 6));
  }
  void TearDown() override {
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }

  std::vector<std::string> Scenario(const char* name) {
    return {"--headless", "--data-dir", data.string(), "--scenario",
            std::string(SAVES_DIR) + "/" + name};
  }
  void ExpectStoreUntouched() {
    engine::Prefs store(data);
    EXPECT_EQ(store.GetInt("Coins"), 3511);
    EXPECT_EQ(store.GetInt("UnlockFamilyLevel"), 6);
    EXPECT_EQ(store.GetInt("Reward"), 1);
  }
};

TEST_F(SaveFailureTest, ASecondGameOnTheSameFolderReadsAndNeverWrites) {
  // The first game holds the folder for as long as it plays.
  store_test::StoreHeldElsewhere first(data);
  EXPECT_EQ(Game(Scenario("second-game.scenario")), 0);
  first.kill();
  ExpectStoreUntouched();
}

TEST_F(SaveFailureTest, AFullDiskSaysTheSaveFailedAndHidesNothingSaved) {
  EXPECT_EQ(Game(Scenario("disk-full.scenario"),
                 [] {
                   store_files::Install({.failWrites = SQLITE_FULL});
                   return true;
                 }),
            0);
  ExpectStoreUntouched();
}

TEST_F(SaveFailureTest, AnUnwritableFolderIsReadAndThePlayerToldOnce) {
  fs::permissions(root, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  EXPECT_EQ(Game(Scenario("unwritable.scenario"),
                 [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }),
            0);
  ExpectStoreUntouched();
}

}  // namespace
