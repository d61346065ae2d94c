// The game killed (SIGKILL) while a player buys and completes things: after every kill the store
// opens intact and the coins agree with what they paid for.
//
// Each run is a child process playing kill/purchases.scenario in the real game (homeday::RunApp)
// on a fresh data folder. The child is killed either at a random moment, or by itself right
// after its Nth write to the store's journal (a SQLite file layer that counts the writes), for
// every N until a run finishes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/App.hpp"
#include "engine/store/Prefs.hpp"
#include "tests/e2e/StoreFileLayer.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartCoins = 2600;
constexpr int kModelPrice = 2000;  // mother model 2
constexpr int kLevelPrice = 500;   // level 3
constexpr int kCompletionCoins = 500;

// ---- runs -----------------------------------------------------------------------------------

struct Outcome {
  bool killed = false;
  int exitStatus = -1;
};

// Plays `scenario` in a child; `killAfterWrite` > 0 kills it after that journal write, and
// `killAfter` > 0 kills it from here after that long.
Outcome Play(const fs::path& data, int killAfterWrite, Clock::duration killAfter = {},
             const char* scenario = KILL_SCENARIO) {
  const pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    store_files::Install({.killAfterJournalWrite = killAfterWrite});
    std::string args[] = {"homeday",     "--headless", "--data-dir",
                          data.string(), "--scenario", scenario};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    _exit(homeday::RunApp(static_cast<int>(argv.size()), argv.data(), {}));
  }
  if (killAfter > Clock::duration::zero()) {
    std::this_thread::sleep_for(killAfter);
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Outcome run;
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}

class KillTest : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() / ("homeday-kill-" + std::to_string(getpid()));
  void TearDown() override { fs::remove_all(root); }

  // A fresh data folder holding the coins the player starts with.
  fs::path freshData(const std::string& name) {
    const fs::path data = root / name;
    fs::remove_all(data);
    engine::Prefs store(data);
    store.SetInt("Reward", 1);
    store.SetInt("Coins", kStartCoins);
    return data;
  }

  // The store after a kill: opens without being moved aside, passes SQLite's integrity check,
  // and the coins are the start coins less what was bought plus what was won.
  void expectIntact(const fs::path& data, const std::string& when) {
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2((data / engine::Prefs::kFileName).c_str(), &db,
                                SQLITE_OPEN_READONLY, nullptr),
                SQLITE_OK);
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") << when;
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    std::vector<std::string> errors;
    engine::Prefs::setErrorReporter([&](const std::string& m) { errors.push_back(m); });
    engine::Prefs store(data);
    engine::Prefs::setErrorReporter(nullptr);
    EXPECT_TRUE(errors.empty()) << when << ": " << errors.front();
    const int model = store.GetInt("Character2");
    const int unlocked = store.GetInt("UnlockFamilyLevel");
    const int coins = store.GetInt("Coins", -1);
    const int expected = kStartCoins - kModelPrice * model - (unlocked >= 2 ? kLevelPrice : 0) +
                         (unlocked >= 3 ? kCompletionCoins : 0);
    EXPECT_EQ(coins, expected) << when << ": model " << model << ", unlocked " << unlocked;
    EXPECT_TRUE(unlocked == 0 || unlocked == 2 || unlocked == 3) << when << ": " << unlocked;
    EXPECT_TRUE(unlocked == 0 || model == 1) << when << ": the level was bought after the model";
  }
};

TEST_F(KillTest, AKillAfterAnyStoreWriteKeepsCoinsAndPurchasesInAgreement) {
  // A run without a kill does everything the scenario says.
  const fs::path whole = freshData("whole");
  ASSERT_EQ(Play(whole, 0).exitStatus, 0);
  engine::Prefs done(whole);
  EXPECT_EQ(done.GetInt("Coins"), kStartCoins - kModelPrice - kLevelPrice + kCompletionCoins);

  int finishedAt = 0;
  for (int n = 1; n < 500 && !finishedAt; ++n) {
    const fs::path data = freshData("write-" + std::to_string(n));
    const Outcome run = Play(data, n);
    if (!run.killed) {
      EXPECT_EQ(run.exitStatus, 0);
      finishedAt = n;
    }
    expectIntact(data, "killed after journal write " + std::to_string(n));
    fs::remove_all(data);
  }
  RecordProperty("journalWrites", finishedAt - 1);
  EXPECT_GT(finishedAt, 3) << "the purchases and the completion each write the journal";
}

// A first run killed after any store write: the welcome's 200 coins and its marker are kept
// together or not at all, and the next start gives them exactly once.
TEST_F(KillTest, TheFirstRunWelcomeIsGivenOnceWhateverTheKill) {
  constexpr int kWelcome = 200;
  int finishedAt = 0;
  for (int n = 1; n < 200 && !finishedAt; ++n) {
    const std::string when = "killed after journal write " + std::to_string(n);
    const fs::path data = root / ("welcome-" + std::to_string(n));
    fs::remove_all(data);
    const Outcome run = Play(data, n, {}, WELCOME_SCENARIO);
    if (!run.killed) finishedAt = n;
    {
      engine::Prefs store(data);
      const bool welcomed = store.GetInt("Reward") == 1;
      const bool completed = store.GetInt("UnlockFamilyLevel") == 1;
      EXPECT_EQ(store.GetInt("Coins"),
                (welcomed ? kWelcome : 0) + (completed ? kCompletionCoins : 0))
          << when;
    }
    // The next start plays the run again: one welcome in all, whatever was kept.
    ASSERT_EQ(Play(data, 0, {}, WELCOME_SCENARIO).exitStatus, 0) << when;
    engine::Prefs store(data);
    EXPECT_EQ(store.GetInt("Reward"), 1) << when;
    EXPECT_EQ(store.GetInt("Coins") % kCompletionCoins, kWelcome) << when;
    fs::remove_all(data);
  }
  EXPECT_GT(finishedAt, 2) << "the welcome and the completion each write the journal";
}

TEST_F(KillTest, AHundredKillsAtRandomMomentsLoseNothingPaidFor) {
  // The moments fall inside the shortest whole run seen so far: three timed runs first, and
  // every run that ends before its kill shortens it (a machine whose load drops runs faster,
  // and moments past the end would kill nothing).
  auto length = Clock::duration::max();
  const auto timed = [&](const fs::path& data, Clock::duration killAfter) {
    const auto started = Clock::now();
    const Outcome run = Play(data, 0, killAfter);
    if (!run.killed && run.exitStatus == 0)
      length = std::min(length, (Clock::now() - started) * 9 / 10);
    return run;
  };
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(timed(freshData("timed-" + std::to_string(i)), {}).exitStatus, 0);

  std::mt19937 random(16);  // the same moments, as parts of a run, every run of the test
  std::uniform_real_distribution<double> part(0, 1);
  int killed = 0;
  for (int i = 0; i < 100; ++i) {
    const fs::path data = freshData("random-" + std::to_string(i));
    const auto moment =
        std::max(std::chrono::microseconds(1),
                 std::chrono::duration_cast<std::chrono::microseconds>(length * part(random)));
    const Outcome run = timed(data, moment);
    killed += run.killed;
    expectIntact(data, "kill " + std::to_string(i));
    fs::remove_all(data);
  }
  RecordProperty("killed", killed);
  EXPECT_GT(killed, 50) << "most kills fall inside the runs";
}

}  // namespace
