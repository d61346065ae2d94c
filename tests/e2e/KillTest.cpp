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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartCoins = 2600;
constexpr int kModelPrice = 2000;  // mother model 2
constexpr int kLevelPrice = 500;   // level 3
constexpr int kCompletionCoins = 500;

// ---- a file layer that kills the process after its Nth write to the store's journal ----------

sqlite3_vfs* realVfs = nullptr;
int writesLeft = 0;  // 0: never kill

struct CountingFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool journal;
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<CountingFile*>(f)->real;
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  const int rc = Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  if (reinterpret_cast<CountingFile*>(f)->journal && writesLeft > 0 && --writesLeft == 0)
    raise(SIGKILL);
  return rc;
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}

sqlite3_io_methods methods;  // the real file's methods, on the real file; xWrite counted

// Each forwarder passes the call to the real file.
template <auto Member, class... Args>
auto Forward(sqlite3_file* f, Args... args) {
  return (Real(f)->pMethods->*Member)(Real(f), args...);
}

void FillMethods(const sqlite3_io_methods& real) {
  methods = real;
  methods.xClose = Close;
  methods.xWrite = Write;
  methods.xRead = Forward<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>;
  methods.xTruncate = Forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
  methods.xSync = Forward<&sqlite3_io_methods::xSync, int>;
  methods.xFileSize = Forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
  methods.xLock = Forward<&sqlite3_io_methods::xLock, int>;
  methods.xUnlock = Forward<&sqlite3_io_methods::xUnlock, int>;
  methods.xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock, int*>;
  methods.xFileControl = Forward<&sqlite3_io_methods::xFileControl, int, void*>;
  methods.xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>;
  methods.xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>;
  if (real.iVersion >= 2) {
    methods.xShmMap = Forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>;
    methods.xShmLock = Forward<&sqlite3_io_methods::xShmLock, int, int, int>;
    methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods.xShmUnmap = Forward<&sqlite3_io_methods::xShmUnmap, int>;
  }
  if (real.iVersion >= 3) {
    methods.xFetch = Forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>;
    methods.xUnfetch = Forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>;
  }
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<CountingFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->journal =
      name && std::string(name).ends_with(std::string(engine::Prefs::kFileName) + "-wal");
  const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
  if (rc != SQLITE_OK || !file->real->pMethods) {
    file->base.pMethods = nullptr;
    return rc;
  }
  FillMethods(*file->real->pMethods);
  file->base.pMethods = &methods;
  return rc;
}

void InstallCountingFiles(int killAfterWrite) {
  static sqlite3_vfs vfs;
  realVfs = sqlite3_vfs_find(nullptr);
  vfs = *realVfs;
  vfs.zName = "counting";
  vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
  vfs.xOpen = Open;
  writesLeft = killAfterWrite;
  sqlite3_vfs_register(&vfs, 1);
}

// ---- runs -----------------------------------------------------------------------------------

struct Outcome {
  bool killed = false;
  int exitStatus = -1;
};

// Plays the scenario in a child; `killAfterWrite` > 0 kills it after that journal write, and
// `killAfter` > 0 kills it from here after that long.
Outcome Play(const fs::path& data, int killAfterWrite, Clock::duration killAfter = {}) {
  const pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    InstallCountingFiles(killAfterWrite);
    std::string args[] = {"homeday",     "--headless", "--data-dir",
                          data.string(), "--scenario", KILL_SCENARIO};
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

TEST_F(KillTest, AHundredKillsAtRandomMomentsLoseNothingPaidFor) {
  // The moments fall inside the shortest of three whole runs (a loaded machine runs slower).
  auto length = Clock::duration::max();
  for (int i = 0; i < 3; ++i) {
    const fs::path whole = freshData("timed-" + std::to_string(i));
    const auto started = Clock::now();
    ASSERT_EQ(Play(whole, 0).exitStatus, 0);
    length = std::min(length, (Clock::now() - started) * 9 / 10);
  }

  std::mt19937 random(16);  // the same moments every run of the test
  std::uniform_int_distribution<long long> moment(
      1, std::chrono::duration_cast<std::chrono::microseconds>(length).count());
  int killed = 0;
  for (int i = 0; i < 100; ++i) {
    const fs::path data = freshData("random-" + std::to_string(i));
    const Outcome run = Play(data, 0, std::chrono::microseconds(moment(random)));
    killed += run.killed;
    expectIntact(data, "kill " + std::to_string(i));
    fs::remove_all(data);
  }
  RecordProperty("killed", killed);
  EXPECT_GT(killed, 50) << "most kills fall inside the runs";
}

}  // namespace
