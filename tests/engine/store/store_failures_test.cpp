// What the store does when it cannot be the one that writes: a second game on the same data
// folder, a folder or file in the way, a full disk, a store that can only be read; and money
// changed from what is on disk, not from a cached copy.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoreHeldElsewhere.hpp"
#include "engine/store/Prefs.hpp"
#include "store_test_util.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using Outcome = Prefs::Outcome;

using store_test::StoreHeldElsewhere;
using StoreOwner = store_test::StoreFixture;
using StoreUpdate = store_test::StoreFixture;
using StoreOpenFailure = store_test::StoreFixture;

int Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

// Runs `body` in a child process; its return value is the child's exit status.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Drops root (which ignores file modes) in a child that must meet an unwritable folder.
bool DropRoot() {
  return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

// ---- one owner per store ------------------------------------------------------------------

TEST_F(StoreOwner, ASecondGameOnTheFolderReadsButNeverWritesOverTheFirst) {
  Prefs first(dir);
  ASSERT_TRUE(first.SetInt("Coins", 3511));
  ASSERT_TRUE(first.whyNotSaved().empty());

  // Another process: it sees the saved coins and cannot change them.
  const int status = InChild([&] {
    std::vector<std::string> said;
    Prefs::setErrorReporter([&](const std::string& m) { said.push_back(m); });
    Prefs second(dir);
    int bad = 0;
    if (second.GetInt("Coins") != 3511 || !second.readOnly()) bad |= 1;
    if (second.whyNotSaved().find("already running") == std::string::npos) bad |= 2;
    if (second.SetInt("Coins", 200) || second.Update([](Prefs::Transaction& t) {
          t.SetInt("Coins", t.GetInt("Coins") + 500);
          return true;
        }) != Outcome::Failed)
      bad |= 4;
    if (said.empty() || said[0].find("can only be read") == std::string::npos) bad |= 8;
    return bad;
  });
  EXPECT_EQ(status, 0) << "1: values, 2: why, 4: writes, 8: message";

  // The same in this process: the lock is per open store.
  {
    Prefs second(dir);
    EXPECT_TRUE(second.readOnly());
    EXPECT_FALSE(second.SetInt("Coins", 1));
    EXPECT_EQ(second.failedSaves(), 1u);
    EXPECT_NE(second.lastFailure().find("already running"), std::string::npos);
  }
  ASSERT_TRUE(first.SetInt("Coins", 4011));
  EXPECT_EQ(first.GetInt("Coins"), 4011);
}

TEST_F(StoreOwner, TheLockGoesWithItsOwnerEvenAKilledOne) {
  StoreHeldElsewhere owner(dir, [](Prefs& p) { p.SetInt("Coins", 7); });
  EXPECT_TRUE(Prefs(dir).readOnly());
  owner.kill();
  Prefs next(dir);
  EXPECT_FALSE(next.readOnly());
  EXPECT_TRUE(next.SetInt("Coins", 8));
}

TEST_F(StoreOwner, APlatformCanSayTheStoreIsHeldElsewhere) {
  { ASSERT_TRUE(Prefs(dir).SetInt("Coins", 90)); }
  Prefs::setLockFactory([] {
    return std::make_unique<engine::HeldElsewhereLock>("the game is open in another tab");
  });
  {
    Prefs tab(dir);
    EXPECT_TRUE(tab.readOnly());
    EXPECT_EQ(tab.GetInt("Coins"), 90);
    EXPECT_EQ(tab.whyNotSaved(), "the game is open in another tab");
    EXPECT_FALSE(tab.SetInt("Coins", 1));
  }
  Prefs::setLockFactory({});
  EXPECT_FALSE(Prefs(dir).readOnly());
}

// ---- money from what is on disk -------------------------------------------------------------

TEST_F(StoreUpdate, ReadsTheStoredValueInsideItsTransaction) {
  Prefs p(dir);
  ASSERT_TRUE(p.SetInt("Coins", 100));
  // Something outside this store object changes the balance behind its cache.
  ASSERT_EQ(Exec(file(), "UPDATE prefs SET value = 900 WHERE key = 'Coins'"), SQLITE_OK);
  EXPECT_EQ(p.Update([](Prefs::Transaction& t) {
    t.SetInt("Coins", t.GetInt("Coins") + 500);
    return true;
  }),
            Outcome::Saved);
  EXPECT_EQ(p.GetInt("Coins"), 1400);
  EXPECT_EQ(Prefs(dir).GetInt("Coins"), 1400);
}

TEST_F(StoreUpdate, ADeclinedOrThrowingChangeKeepsTheStoreAsItWas) {
  Prefs p(dir);
  ASSERT_TRUE(p.SetInt("Coins", 100));
  int writes = 0;
  p.addWriteListener([&](const std::string&, const engine::PrefValue&) { ++writes; });
  EXPECT_EQ(p.Update([](Prefs::Transaction& t) {
    t.SetInt("Coins", 0);
    return t.GetInt("Coins") >= 300;  // a price the balance does not cover
  }),
            Outcome::Declined);
  EXPECT_THROW(p.Update([](Prefs::Transaction& t) -> bool {
    t.SetInt("Coins", 5);
    throw std::runtime_error("bad index");
  }),
               std::runtime_error);
  EXPECT_EQ(p.GetInt("Coins"), 100);
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(p.SetInt("Coins", 150));  // the connection is usable afterwards
  EXPECT_EQ(Prefs(dir).GetInt("Coins"), 150);
}

TEST_F(StoreUpdate, AForeignWriteLockFailsTheSaveWithoutStallingTheFrame) {
  Prefs p(dir);
  ASSERT_TRUE(p.SetInt("Coins", 1));
  sqlite3* other = nullptr;
  sqlite3_open(file().c_str(), &other);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.SetInt("Coins", 2));
  const auto waited = std::chrono::steady_clock::now() - started;
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // It used to wait 200 ms for the lock; now a few milliseconds (with room for a loaded machine).
  EXPECT_LT(waited, std::chrono::milliseconds(100));
  EXPECT_EQ(p.lastFailure(), "another program is using the saved game");
  EXPECT_EQ(p.failedSaves(), 1u);
}

// ---- stores that cannot be opened for writing -----------------------------------------------

// A store that holds coins, written and closed.
void Saved(const fs::path& dir, int coins) {
  Prefs p(dir);
  ASSERT_TRUE(p.SetInt("Coins", coins));
}

TEST_F(StoreOpenFailure, NothingToReadStartsEmptyAndEverySaveFails) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> prepare;  // returns the data folder to open
  };
  const std::vector<Case> cases = {
      {"the data folder is a file",
       [](const fs::path& root) {
         std::ofstream(root / "file") << "x";
         return root / "file";
       }},
      {"the store is a folder",
       [](const fs::path& root) {
         fs::create_directories(root / "data" / Prefs::kFileName);
         return root / "data";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = dir / c.name;
    fs::create_directories(root);
    Prefs p(c.prepare(root));
    EXPECT_FALSE(p.persistent());
    EXPECT_FALSE(p.whyNotSaved().empty());
    EXPECT_FALSE(p.SetInt("Coins", 200));  // it used to "succeed" into memory
    EXPECT_FALSE(p.HasKey("Coins"));
    EXPECT_EQ(p.failedSaves(), 1u);
  }
}

TEST_F(StoreOpenFailure, AnUnwritableFolderServesEveryCommitWithOrWithoutItsWal) {
  struct Case {
    const char* name;
    bool keepWal;  // the WAL still holds commits (the game was killed, no checkpoint)
  };
  for (const Case c : {Case{"an empty -wal", false}, Case{"a -wal without -shm", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir / (c.keepWal ? "wal" : "empty");
    Saved(data, 3511);
    if (c.keepWal) {
      // A killed game: commits only the WAL holds, and no shared-memory file.
      ASSERT_EQ(InChild([&] {
                  Prefs p(data);
                  p.SetInt("UnlockFamilyLevel", 6);
                  raise(SIGKILL);
                  return 0;
                }),
                100);
      fs::remove(data / (std::string(Prefs::kFileName) + "-shm"));
      ASSERT_GT(fs::file_size(data / (std::string(Prefs::kFileName) + "-wal")), 0u);
    } else {
      std::ofstream(data / (std::string(Prefs::kFileName) + "-wal"));
    }
    fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    for (const auto& entry : fs::directory_iterator(data))
      fs::permissions(entry.path(), fs::perms::others_read, fs::perm_options::add);
    const int status = InChild([&] {
      if (!DropRoot()) return 10;
      Prefs p(data);
      int bad = 0;
      if (p.GetInt("Coins") != 3511) bad |= 1;
      if (c.keepWal && p.GetInt("UnlockFamilyLevel") != 6) bad |= 2;
      if (!p.readOnly() || p.whyNotSaved().empty()) bad |= 4;
      if (p.SetInt("Coins", 1)) bad |= 8;
      return bad;
    });
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(status, 0) << "1: coins, 2: the WAL's commit, 4: mode, 8: set";
  }
}

}  // namespace
