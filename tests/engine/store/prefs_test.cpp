/*
 * Exercises the Prefs key-value store against real SQLite files in the fixture's folder: typed
 * values, restarts, a killed writer, corrupt files, a locked database, listeners, batches and a
 * read-only folder. Prefs caches values, so a check of what is durable closes the store by leaving
 * a scope, or opens a second one on the same folder, and reads again. RawDb goes round Prefs to
 * inspect the file, lock it or sabotage it. Problems the store reports collect in errors, which
 * tests expect to be empty or to hold an exact number of messages. The suite names are aliases of
 * one fixture.
 */
#include "engine/store/Prefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "store_test_util.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using engine::PrefValue;

using PrefsTest = store_test::StoreFixture;
using PrefsRestart = store_test::StoreFixture;
using PrefsCrash = store_test::StoreFixture;
using PrefsCorrupt = store_test::StoreFixture;
using PrefsWriteError = store_test::StoreFixture;
using PrefsListener = store_test::StoreFixture;

// Reads in binary so that bytes compare exactly, NULs included. A file that cannot be opened reads
// as an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file; the stream closes on return, so the bytes are in place before a store
// opens it.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Raw SQLite access, independent of Prefs.
struct RawDb {
  // Creates the file if there is none, which the foreign schema case relies on. EXPECT is used
  // because a constructor cannot contain a fatal ASSERT.
  explicit RawDb(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK); }
  // Closing rolls back an open transaction and drops its locks. Statements must be finalized
  // first, or SQLite refuses to close.
  ~RawDb() { sqlite3_close(db); }
  int exec(const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // A sound database answers with the single row "ok"; otherwise this returns the first problem
  // found. The column text belongs to the statement, so it is copied before the finalize.
  std::string integrityCheck() {
    sqlite3_stmt* st = nullptr;
    std::string result = "prepare failed";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return result;
  }
  sqlite3* db = nullptr;
};

// ---- values by type, defaults, restart ------------------------------------------------------

TEST_F(PrefsTest, ValuesByTypeWithDefaultsAndAfterRestart) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* key;
    std::optional<PrefValue> set;  // nullopt: never set
    int asInt;                     // GetInt(key, 7)
    float asFloat;                 // GetFloat(key, 1.5f)
    std::string asString;          // GetString(key, "dflt")
  };
  // A getter of another type than the stored one gives its default, with no conversion: the string
  // "12" read through GetInt(key, 7) is 7. No row may store 7, 1.5f or "dflt" itself, because
  // check() takes those as the sign that the default came back.
  const std::vector<Row> rows = {
      {"absent", std::nullopt, 7, 1.5f, "dflt"},
      {"int", PrefValue(42), 42, 1.5f, "dflt"},
      {"int.zero", PrefValue(0), 0, 1.5f, "dflt"},
      {"int.min", PrefValue(std::numeric_limits<int>::min()), std::numeric_limits<int>::min(), 1.5f,
       "dflt"},
      {"int.max", PrefValue(std::numeric_limits<int>::max()), std::numeric_limits<int>::max(), 1.5f,
       "dflt"},
      {"float", PrefValue(3.25f), 7, 3.25f, "dflt"},
      {"float.tiny", PrefValue(1e-30f), 7, 1e-30f, "dflt"},
      {"float.inf", PrefValue(-inf), 7, -inf, "dflt"},
      {"string", PrefValue(std::string("héllo wörld")), 7, 1.5f, "héllo wörld"},
      {"string.empty", PrefValue(std::string()), 7, 1.5f, ""},
      {"string.nul", PrefValue(std::string("a\0b", 3)), 7, 1.5f, std::string("a\0b", 3)},
      {"string.numeric", PrefValue(std::string("12")), 7, 1.5f, "12"},
      {"", PrefValue(5), 5, 1.5f, "dflt"},  // the empty key is a key like any other
  };

  auto check = [&](Prefs& p, const char* phase) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(phase) + " key '" + r.key + "'");
      EXPECT_EQ(p.HasKey(r.key), r.set.has_value());
      EXPECT_EQ(p.GetInt(r.key, 7), r.asInt);
      EXPECT_EQ(p.GetFloat(r.key, 1.5f), r.asFloat);
      EXPECT_EQ(p.GetString(r.key, "dflt"), r.asString);
      // The no-default forms fall back to 0 / 0.f / "".
      EXPECT_EQ(p.GetInt(r.key), r.asInt == 7 ? 0 : r.asInt);
      EXPECT_EQ(p.GetFloat(r.key), r.asFloat == 1.5f ? 0.f : r.asFloat);
      EXPECT_EQ(p.GetString(r.key), r.asString == "dflt" ? "" : r.asString);
    }
  };

  {
    Prefs p(dir);
    EXPECT_TRUE(p.persistent());
    for (const Row& r : rows) {
      if (!r.set) continue;
      if (auto* i = std::get_if<int>(&*r.set)) {
        EXPECT_TRUE(p.SetInt(r.key, *i));
      } else if (auto* f = std::get_if<float>(&*r.set)) {
        EXPECT_TRUE(p.SetFloat(r.key, *f));
      } else {
        EXPECT_TRUE(p.SetString(r.key, std::get<std::string>(*r.set)));
      }
    }
    check(p, "live");
  }
  {
    Prefs reopened(dir);
    check(reopened, "after restart");
    // NaN survives too (SQLite stores NaN as NULL).
    EXPECT_TRUE(reopened.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  }
  // NaN is unequal to itself, so it cannot be a row compared with EXPECT_EQ and gets its own
  // check.
  EXPECT_TRUE(std::isnan(Prefs(dir).GetFloat("nan", 1.f)));
  EXPECT_TRUE(errors.empty()) << allErrors();
}

// The trailing space in "SCORE " is part of the key too, so "SCORE" stays absent. Deletion must be
// as exact as lookup: removing "score" leaves "Score".
TEST_F(PrefsTest, KeysAreCaseSensitive) {
  {
    Prefs p(dir);
    p.SetInt("Score", 1);
    p.SetInt("score", 2);
    p.SetString("SCORE ", "three");
  }
  Prefs p(dir);
  EXPECT_EQ(p.GetInt("Score"), 1);
  EXPECT_EQ(p.GetInt("score"), 2);
  EXPECT_EQ(p.GetString("SCORE "), "three");
  EXPECT_FALSE(p.HasKey("SCORE"));
  EXPECT_FALSE(p.HasKey("sCore"));
  p.DeleteKey("score");
  EXPECT_EQ(p.GetInt("Score"), 1);
  EXPECT_FALSE(p.HasKey("score"));
}

TEST_F(PrefsTest, ASetReplacesTheKeysTypeAndDeletesAreDurable) {
  // Each step sets "k"; afterwards only that type is readable, live and after a restart.
  struct Step {
    PrefValue value;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // The order passes from int to float to string and back to int, so each step must displace a
  // value of another type. -1, -1.f and "-" are the defaults that mark a type as not stored.
  const Step steps[] = {
      {PrefValue(10), 10, -1.f, "-"},
      {PrefValue(2.5f), -1, 2.5f, "-"},
      {PrefValue(std::string("txt")), -1, -1.f, "txt"},
      {PrefValue(11), 11, -1.f, "-"},
  };
  for (const Step& s : steps) {
    {
      Prefs p(dir);
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // if constexpr drops the branches for the other types; with a plain if, the call
            // SetInt("k", v) would not compile for a string.
            if constexpr (std::is_same_v<T, int>) p.SetInt("k", v);
            if constexpr (std::is_same_v<T, float>) p.SetFloat("k", v);
            if constexpr (std::is_same_v<T, std::string>) p.SetString("k", v);
          },
          s.value);
    }
    for (int phase = 0; phase < 2; ++phase) {  // live-ish (just reopened) and reopened again
      Prefs p(dir);
      SCOPED_TRACE("step type " + std::to_string(s.value.index()) + " phase " +
                   std::to_string(phase));
      EXPECT_EQ(p.GetInt("k", -1), s.asInt);
      EXPECT_EQ(p.GetFloat("k", -1.f), s.asFloat);
      EXPECT_EQ(p.GetString("k", "-"), s.asString);
    }
  }
  // Exactly one row on disk for the key.
  {
    // The getters could hide a leftover row of the old type, so the count is taken from the table
    // itself.
    RawDb raw(file());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(raw.db, "SELECT count(*) FROM prefs WHERE key='k'", -1, &st, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
  }

  {
    Prefs p(dir);
    p.SetInt("other", 1);
    p.SetInt("third", 3);
    EXPECT_TRUE(p.DeleteKey("k"));
    // Deleting a key that does not exist counts as success; false is kept for a delete that fails.
    EXPECT_TRUE(p.DeleteKey("never-there"));
    EXPECT_FALSE(p.HasKey("k"));
  }
  {
    Prefs p(dir);
    EXPECT_FALSE(p.HasKey("k"));
    EXPECT_EQ(p.GetInt("other"), 1);
    EXPECT_TRUE(p.DeleteAll());
    EXPECT_FALSE(p.HasKey("other"));
  }
  Prefs p(dir);
  EXPECT_FALSE(p.HasKey("other"));
  EXPECT_FALSE(p.HasKey("third"));
  EXPECT_TRUE(errors.empty()) << allErrors();
}

// The first open() and close() write through the shared instance, so the values read after the
// second open() must come from disk.
TEST_F(PrefsRestart, SharedInstanceSurvivesCloseAndReopen) {
  Prefs::open(dir / "nested" / "data");  // creates the folder
  Prefs::instance().SetInt("coins", 120);
  Prefs::instance().SetFloat("volume", 0.75f);
  Prefs::instance().SetString("name", "Mia");
  EXPECT_EQ(Prefs::instance().file(), dir / "nested" / "data" / "prefs.sqlite3");
  Prefs::close();

  Prefs::open(dir / "nested" / "data");
  EXPECT_EQ(Prefs::instance().GetInt("coins"), 120);
  EXPECT_EQ(Prefs::instance().GetFloat("volume"), 0.75f);
  EXPECT_EQ(Prefs::instance().GetString("name"), "Mia");

  Prefs::open(dir / "elsewhere");  // open() replaces the shared store
  EXPECT_FALSE(Prefs::instance().HasKey("coins"));
  EXPECT_TRUE(errors.empty()) << allErrors();
}

// ---- a killed process loses nothing it was told is saved -----------------------------------

TEST_F(PrefsCrash, SigkilledWriterLosesNoAcknowledgedSet) {
  // Each round forks a writer on the same folder, lets it report finished iterations through a
  // pipe and kills it mid-write. Later rounds therefore start on a database whose last owner died.
  // At the end each acknowledged value from all three rounds must be there.
  const std::string payload(1500, 'p');  // large values: the WAL grows and checkpoints mid-run
  std::vector<int> acked;                // per round: the last iteration acknowledged
  const int thresholds[] = {200, 900, 1700};

  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The parent opens no store until the rounds are over, because an SQLite connection must not
    // be carried across a fork.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {  // child: write forever, acknowledge each completed iteration
      close(fds[0]);
      Prefs p(dir);
      const std::string prefix = "r" + std::to_string(round) + ".";
      for (int i = 0;; ++i) {
        // The && chain stops at the first failed set, so an iteration is acknowledged only after
        // all four of its sets returned true.
        const bool ok =
            p.SetInt(prefix + "i" + std::to_string(i), i) &&
            p.SetString(prefix + "s" + std::to_string(i), payload + std::to_string(i)) &&
            p.SetFloat(prefix + "f" + std::to_string(i), i + 0.5f) &&
            p.SetInt("last." + std::to_string(round), i);
        // _exit leaves without running the parent's copied test cleanup. A child that ends this
        // way also fails the SIGKILL check below.
        if (!ok) _exit(3);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // While the parent holds its own copy of the write end, read() would never report end of file
    // after the child dies.
    close(fds[1]);
    int last = -1;
    bool killed = false;
    char buf[4096];
    size_t have = 0;
    for (;;) {
      const ssize_t n = read(fds[0], buf + have, sizeof buf - have);
      if (n <= 0) break;  // EOF: the child is gone
      have += static_cast<size_t>(n);
      // A read may end in the middle of an int. With 4-byte ints and 10 bytes held, whole is 8:
      // two numbers are taken and the last 2 bytes move to the front for the next read. This also
      // keeps room in buf, since a read of zero bytes would look like end of file.
      const size_t whole = have / sizeof(int) * sizeof(int);
      for (size_t off = 0; off < whole; off += sizeof(int)) memcpy(&last, buf + off, sizeof(int));
      memmove(buf, buf + whole, have - whole);
      have -= whole;
      // The loop goes on reading after the kill, because acknowledgements already in the pipe are
      // promises the store must keep too.
      if (!killed && last >= thresholds[round]) {
        kill(pid, SIGKILL);  // mid-writes: the child never pauses
        killed = true;
      }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child exited on its own, status " << status;
    ASSERT_GE(last, thresholds[round]);
    acked.push_back(last);
    // The process died uncleanly: its WAL was never checkpointed away.
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3-wal"));
  }

  Prefs p(dir);
  EXPECT_TRUE(errors.empty()) << allErrors();  // nothing was corrupt, nothing moved aside
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string prefix = "r" + std::to_string(round) + ".";
    // Each comparison adds 1 when a value is wrong, so thousands of lost values give one failure
    // with a count.
    int missing = 0;
    for (int i = 0; i <= acked[round]; ++i) {
      const std::string n = std::to_string(i);
      missing += p.GetInt(prefix + "i" + n, -1) != i;
      missing += p.GetString(prefix + "s" + n) != payload + n;
      missing += p.GetFloat(prefix + "f" + n, -1.f) != i + 0.5f;
    }
    EXPECT_EQ(missing, 0) << "of " << acked[round] + 1 << " acknowledged iterations";
    // The child may have got further than its last acknowledgement: with 905 acknowledged, 906 may
    // already be on disk.
    EXPECT_GE(p.GetInt("last." + std::to_string(round), -1), acked[round]);
  }
  RawDb raw(file());
  EXPECT_EQ(raw.integrityCheck(), "ok");
}

// ---- corrupt database: moved aside, reported, fresh store ---------------------------------

TEST_F(PrefsCorrupt, UnreadableDatabaseIsMovedAsideReportedAndReplaced) {
  // spoil puts an unusable database at the given path; the store must then name the fragment in
  // its report.
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> spoil;
    const char* reasonFragment;  // part of the reported reason
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& f) {
         std::string junk;
         for (int i = 0; i < 10000; ++i) junk += static_cast<char>((i * 7919) % 251);
         writeFile(f, junk);
       },
       "not a database"},
      {"damaged pages",
       [&](const fs::path& f) {
         {
           // 200 values of 600 bytes make about 120,000 bytes, enough to fill many pages.
           Prefs p(f.parent_path());
           for (int i = 0; i < 200; ++i)
             p.SetString("key" + std::to_string(i), std::string(600, 'v'));
         }  // last connection closed: WAL checkpointed into the main file
         std::string bytes = readFile(f);
         // This ASSERT returns from the lambda only. It makes sure there is plenty to damage past
         // byte 4096, where the overwriting starts; the first 4096 bytes keep a valid header, so
         // opening the file is not enough to notice.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         for (size_t i = 4096; i < bytes.size(); ++i)
           bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3F));
         writeFile(f, bytes);
       },
       ""},
      {"foreign schema",
       [](const fs::path& f) {
         // A perfectly readable SQLite file whose prefs table has other columns must be set aside
         // just like damaged bytes.
         RawDb raw(f);
         ASSERT_EQ(raw.exec("CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)"), SQLITE_OK);
       },
       "schema"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from an empty folder makes the moved file corrupt-1 in each case.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.spoil(file());
    // Taken before the store opens, since opening moves this file away.
    const std::string original = readFile(file());
    errors.clear();

    {
      Prefs p(dir);  // must not throw or crash
      EXPECT_TRUE(p.persistent());
      EXPECT_EQ(p.GetInt("key0", -1), -1);  // a fresh, empty store
      EXPECT_TRUE(p.SetInt("fresh", 1));
    }
    // The player's data is kept, byte for byte.
    EXPECT_TRUE(readFile(dir / "prefs.sqlite3.corrupt-1") == original);
    ASSERT_EQ(errors.size(), 1u) << allErrors();
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("prefs.sqlite3.corrupt-1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reasonFragment), std::string::npos) << errors[0];

    // The fresh store is a normal store: it persists, with no further complaint.
    errors.clear();
    EXPECT_EQ(Prefs(dir).GetInt("fresh"), 1);
    EXPECT_TRUE(errors.empty()) << allErrors();
  }

  // A second corruption does not overwrite the first copy.
  writeFile(file(), "definitely not sqlite, definitely not sqlite, definitely not sqlite....");
  // The folder still holds corrupt-1 from the last case, so this copy must take the next number.
  errors.clear();
  Prefs p(dir);
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3.corrupt-1"));
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3.corrupt-2"));
  EXPECT_EQ(readFile(dir / "prefs.sqlite3.corrupt-2").substr(0, 10), "definitely");
  EXPECT_EQ(errors.size(), 1u) << allErrors();
}

// ---- a failed write is reported and not cached ---------------------------------------------

TEST_F(PrefsWriteError, FailedSetIsReportedAndTheCacheStaysDurable) {
  // The cache must not run ahead of the file: while another connection blocks writes, each set and
  // delete returns false, reports an error, tells no listener and leaves the old value readable.
  Prefs p(dir);
  ASSERT_TRUE(p.SetInt("coins", 1));
  int writes = 0;
  p.addWriteListener([&](const std::string&, const PrefValue&) { ++writes; });

  {
    RawDb other(file());  // another writer holds the write lock: every write hits SQLITE_BUSY
    // IMMEDIATE takes the write lock at once, without needing a write first.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_FALSE(p.SetInt("coins", 2));
    EXPECT_FALSE(p.SetString("new", "x"));
    EXPECT_FALSE(p.DeleteKey("coins"));
    ASSERT_EQ(errors.size(), 3u) << allErrors();
    EXPECT_NE(errors[0].find("'coins'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'new'"), std::string::npos) << errors[1];
    EXPECT_EQ(p.GetInt("coins"), 1);  // what is durable
    EXPECT_FALSE(p.HasKey("new"));
    EXPECT_EQ(writes, 0);
    other.exec("ROLLBACK");
  }
  // A second store has its own cache, so this reads what the file holds, not what p remembers.
  EXPECT_EQ(Prefs(dir).GetInt("coins"), 1);
  EXPECT_TRUE(p.SetInt("coins", 3));  // the store recovers once the lock is gone
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(Prefs(dir).GetInt("coins"), 3);
}

// ---- listeners -----------------------------------------------------------------------------

TEST_F(PrefsListener, SeesEverySetAndDeletion) {
  Prefs p(dir);
  std::vector<std::string> log;
  // Both branches and the else must return a string. std::to_string prints six decimals, hence
  // f:0.500000 in the expected log.
  auto show = [](const PrefValue& v) {
    return std::visit(
        [](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>)
            return "s:" + x;
          else if constexpr (std::is_same_v<T, int>)
            return "i:" + std::to_string(x);
          else
            return "f:" + std::to_string(x);
        },
        v);
  };
  // Reading the key back shows that the new value is in place before listeners run: a string set
  // gives now=hi, while an int gives the default "?" because GetString does not convert.
  const auto writeId = p.addWriteListener([&](const std::string& k, const PrefValue& v) {
    log.push_back("set " + k + " " + show(v) + " now=" + p.GetString(k, "?"));  // may re-enter
  });
  p.addDeleteListener([&](const std::string& k) {
    log.push_back("del " + k + (p.HasKey(k) ? " still-there" : ""));
  });

  p.SetInt("a", 1);
  p.SetFloat("b", 0.5f);
  p.SetString("c", "hi");
  p.SetString("a", "replaced");
  p.DeleteKey("b");
  p.DeleteKey("absent");  // nothing deleted, nothing reported
  p.SetInt("d", 4);
  p.DeleteAll();
  // The second removal returns false because the id is gone, and the set after it must leave no
  // entry in the log.
  EXPECT_TRUE(p.removeWriteListener(writeId));
  EXPECT_FALSE(p.removeWriteListener(writeId));
  p.SetInt("e", 5);

  const std::vector<std::string> expected = {
      "set a i:1 now=?",
      "set b f:0.500000 now=?",
      "set c s:hi now=hi",
      "set a s:replaced now=replaced",
      "del b",
      "set d i:4 now=?",
      "del a",  // DeleteAll: one notification per key, in key order
      "del c",
      "del d",
  };
  EXPECT_EQ(log, expected);
}

}  // namespace

// ---- batches -------------------------------------------------------------------------------

namespace {

using PrefsBatch = store_test::StoreFixture;
using PrefsReadOnly = store_test::StoreFixture;

// Listeners hear each set in the batch, not each key: Coins comes first with 400 and last with
// 350, so it is heard twice. The earlier 900 is not heard, as the listener was added after it.
TEST_F(PrefsBatch, CommitsEverySetTogetherAndTellsListenersInOrder) {
  std::vector<std::string> heard;
  {
    Prefs p(dir);
    ASSERT_TRUE(p.SetInt("Coins", 900));
    p.addWriteListener([&](const std::string& k, const PrefValue&) { heard.push_back(k); });
    ASSERT_TRUE(p.Commit(Prefs::Batch()
                             .SetInt("Coins", 400)
                             .SetInt("UnlockFamilyLevel", 3)
                             .SetString("last", "level 3")
                             .SetInt("Coins", 350)));
    EXPECT_EQ(p.GetInt("Coins"), 350);  // a key set twice keeps its last value
    // An empty batch succeeds and tells listeners nothing, which is why heard still ends with four
    // names.
    EXPECT_TRUE(p.Commit(Prefs::Batch()));
  }
  Prefs reopened(dir);
  EXPECT_EQ(reopened.GetInt("Coins"), 350);
  EXPECT_EQ(reopened.GetInt("UnlockFamilyLevel"), 3);
  EXPECT_EQ(reopened.GetString("last"), "level 3");
  EXPECT_EQ(heard, (std::vector<std::string>{"Coins", "UnlockFamilyLevel", "last", "Coins"}));
  EXPECT_TRUE(errors.empty()) << allErrors();
}

// A write that fails half-way through a batch keeps none of it: the coins are not taken when
// what they pay for cannot be saved.
TEST_F(PrefsBatch, AWriteFailingHalfWayKeepsNothingOfTheBatch) {
  Prefs p(dir);
  ASSERT_TRUE(p.SetInt("Coins", 900));
  {
    // The trigger refuses only the second key, so Coins = 100 has already gone into the
    // transaction when the batch fails and must be rolled back, in the file and in the cache.
    RawDb other(file());
    ASSERT_EQ(other.exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Character2' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
  }
  int writes = 0;
  p.addWriteListener([&](const std::string&, const PrefValue&) { ++writes; });
  EXPECT_FALSE(p.Commit(Prefs::Batch().SetInt("Coins", 100).SetInt("Character2", 1)));
  EXPECT_EQ(p.GetInt("Coins"), 900);
  EXPECT_FALSE(p.HasKey("Character2"));
  EXPECT_EQ(writes, 0);
  // The batch fails as a whole, so it gives one error naming both keys.
  ASSERT_EQ(errors.size(), 1u) << allErrors();
  EXPECT_NE(errors[0].find("'Coins', 'Character2'"), std::string::npos) << errors[0];
  // A transaction left open by the failed batch would get in the way of this set.
  EXPECT_TRUE(p.SetInt("Coins", 800));  // the connection is usable afterwards
  Prefs reopened(dir);
  EXPECT_EQ(reopened.GetInt("Coins"), 800);
  EXPECT_FALSE(reopened.HasKey("Character2"));
}

// ---- a store that can only be read ---------------------------------------------------------

// The child drops to an unprivileged user (root ignores file modes), opens the store in a
// folder it cannot write, and reports through its exit status.
TEST_F(PrefsReadOnly, SavedValuesAreServedAndEverySetSaysItIsNotSaved) {
  {
    Prefs p(dir);
    ASSERT_TRUE(p.SetInt("Coins", 1234));
    ASSERT_TRUE(p.SetString("name", "Ann"));
  }
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Read and execute allow the folder to be entered and listed, but no file can be created in it,
  // not even SQLite's own side files.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: after setuid the process would no longer be allowed to change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    // The child has its own copy of memory, so messages are collected and judged here; only the
    // exit status reaches the parent.
    std::vector<std::string> said;
    Prefs::setErrorReporter([&](const std::string& m) { said.push_back(m); });
    Prefs p(dir);
    // Each failed check sets its own bit, so one status can carry several: 9 would mean wrong
    // values (1) and an accepted set (8).
    int status = 0;
    if (p.GetInt("Coins") != 1234 || p.GetString("name") != "Ann") status |= 1;
    if (!p.readOnly() || !p.persistent()) status |= 2;
    if (said.size() != 1 || said[0].find("nothing will be saved") == std::string::npos) status |= 4;
    if (p.SetInt("Coins", 5) || p.Commit(Prefs::Batch().SetInt("a", 1).SetInt("b", 2))) status |= 8;
    // Three messages are expected: the notice on opening, one for the refused set and one for the
    // whole refused batch. The size is tested before said[1] is read.
    if (p.GetInt("Coins") != 1234 || said.size() != 3 ||
        said[1].find("is read-only") == std::string::npos)
      status |= 16;
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Write access comes back before the status checks, so that a failure there still leaves a
  // folder that can be deleted.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: values, 2: mode, 4: notice, 8: sets, 16: refusals";
  EXPECT_EQ(Prefs(dir).GetInt("Coins"), 1234);
}

}  // namespace
