#include "engine/store/Prefs.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <limits>
#include <system_error>

#include "engine/store/DataFolder.hpp"

namespace engine {
namespace {

// ---- error reporting ----------------------------------------------------------------------

std::mutex& reporterMutex() {
  static std::mutex m;
  return m;
}

Prefs::ErrorReporter& reporter() {
  static Prefs::ErrorReporter r;
  return r;
}

void report(const std::string& message) {
  Prefs::ErrorReporter r;
  {
    std::lock_guard lock(reporterMutex());
    r = reporter();
  }
  if (r) {
    r(message);
  } else {
    std::cerr << "[Prefs] " << message << std::endl;
  }
}

// ---- schema ---------------------------------------------------------------------------------
// One row per key. `type` says which alternative of PrefValue the row holds; `value` has no
// declared type, so SQLite stores INTEGER / REAL / TEXT exactly as bound. (A NaN float is stored
// by SQLite as NULL; a float row with a NULL value reads back as NaN.)
enum RowType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// IMMEDIATE takes the write lock up front, so a batch never fails half-way for want of it.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

// How long a write waits for another connection's lock (only a second game process on the same
// data folder can hold one) before failing with SQLITE_BUSY, which is then reported.
constexpr int kBusyTimeoutMs = 200;

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// ---- process-wide instance ------------------------------------------------------------------

std::mutex& instanceMutex() {
  static std::mutex m;
  return m;
}

std::unique_ptr<Prefs>& instancePtr() {
  static std::unique_ptr<Prefs> p;
  return p;
}

}  // namespace

// =============================================================================================

Prefs& Prefs::instance() {
  std::lock_guard lock(instanceMutex());
  auto& p = instancePtr();
  if (!p) p = std::make_unique<Prefs>(DataFolder());  // the constructor creates the folder
  return *p;
}

void Prefs::open(const std::filesystem::path& dataFolder) {
  std::lock_guard lock(instanceMutex());
  auto& p = instancePtr();
  p.reset();  // close the previous database before opening (possibly the same) file again
  p = std::make_unique<Prefs>(dataFolder);
}

void Prefs::close() {
  std::lock_guard lock(instanceMutex());
  instancePtr().reset();
}

void Prefs::setErrorReporter(ErrorReporter r) {
  std::lock_guard lock(reporterMutex());
  reporter() = std::move(r);
}

// =============================================================================================

Prefs::Prefs(const std::filesystem::path& dataFolder) : file_(dataFolder / kFileName) {
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  if (ec) {
    report("cannot create the data folder " + dataFolder.string() + ": " + ec.message());
  }

  std::string reason;
  OpenResult result = openDatabase(file_.string(), false, reason);
  if (result == OpenResult::Corrupt) {
    moveAside(reason);
    result = openDatabase(file_.string(), false, reason);
  }
  if (result == OpenResult::Ok) {
    persistent_ = true;
    return;
  }
  // A store the player cannot write to (read-only file or folder) still holds their progress:
  // serve it rather than pretend it is empty.
  std::string readReason;
  if (std::filesystem::exists(file_, ec) &&
      (openDatabase(file_.string(), true, readReason) == OpenResult::Ok ||
       openImmutable(readReason))) {
    persistent_ = true;
    readOnly_ = true;
    report(file_.string() + " can only be read (" + reason +
           "); the saved values are used but nothing will be saved this session");
    return;
  }
  report("cannot open " + file_.string() + " (" + reason +
         "); preferences will NOT be saved this session");
  if (openDatabase(":memory:", false, reason) != OpenResult::Ok) {
    report("cannot even open an in-memory store (" + reason + "); every write will fail");
  }
}

// SQLite reads a WAL database only where it can create the shared-memory file. In a folder that
// cannot be written, a store without a WAL file (closed cleanly) holds everything in the main
// file and is read as immutable; one with a WAL file keeps commits only that file holds, so it is
// not read that way.
bool Prefs::openImmutable(std::string& reason) {
  std::error_code ec;
  if (std::filesystem::exists(file_.string() + "-wal", ec)) return false;
  std::string uri = "file:";
  for (const unsigned char c : file_.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return openDatabase(uri + "?immutable=1", true, reason) == OpenResult::Ok;
}

Prefs::~Prefs() {
  closeDatabase();
}

std::string Prefs::sqliteError(int rc) const {
  std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return msg + " (SQLite code " + std::to_string(rc) + ")";
}

std::string Prefs::whyNoWrites() const {
  return readOnly_ ? file_.string() + " is read-only" : "no database is open";
}

void Prefs::closeDatabase() {
  for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

Prefs::OpenResult Prefs::openDatabase(const std::string& target, bool readOnly,
                                      std::string& reason) {
  closeDatabase();
  values_.clear();

  // Any failure below: remember why, close, and say whether the file itself is to blame.
  auto fail = [&](int rc, const std::string& what, bool corrupt) {
    reason = what + ": " + sqliteError(rc);
    closeDatabase();
    return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
  };

  // Only the immutable read-only form (openImmutable) is a URI.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open failed", isCorruption(rc));
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite quietly opens a file it may not write read-only; that store is not usable for
  // writing, so it counts as unavailable here and is opened read-only on purpose instead.
  if (!readOnly && target != ":memory:" && sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    closeDatabase();
    return OpenResult::Unavailable;
  }

  // Runs a statement to completion; the first column of the first row goes to *firstRow.
  auto run = [&](const char* sql, std::string* firstRow) {
    Statement st;
    int r = sqlite3_prepare_v2(db_, sql, -1, &st.stmt, nullptr);
    if (r != SQLITE_OK) return r;
    bool first = true;
    while ((r = sqlite3_step(st.stmt)) == SQLITE_ROW) {
      if (first && firstRow) {
        const unsigned char* text = sqlite3_column_text(st.stmt, 0);
        *firstRow = text ? reinterpret_cast<const char*>(text) : "";
      }
      first = false;
    }
    return r == SQLITE_DONE ? SQLITE_OK : r;
  };

  // Validate before changing anything in the file, so that a file we move aside is exactly what
  // the player had (switching to WAL would rewrite its header).
  std::string check;
  rc = run("PRAGMA integrity_check", &check);
  if (rc != SQLITE_OK) return fail(rc, "cannot read the database", isCorruption(rc));
  if (check != "ok") {
    reason = "integrity check failed: " + check;
    closeDatabase();
    return OpenResult::Corrupt;
  }
  std::string hasTable;
  rc = run("SELECT 'yes' FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &hasTable);
  if (rc != SQLITE_OK) return fail(rc, "cannot read the schema", isCorruption(rc));
  if (hasTable == "yes") {
    Statement probe;  // a prefs table of another shape counts as corruption
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &probe.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "unreadable prefs schema", true);
  }
  if (readOnly) return hasTable == "yes" ? loadValues(reason) : OpenResult::Ok;

  // Durability: WAL + synchronous=NORMAL. A set is one autocommit transaction; when
  // sqlite3_step() returns, the commit record is in the WAL file (written with write(), no
  // fsync), i.e. in the OS page cache. A killed/crashed *process* therefore loses nothing that
  // was committed — that is the guarantee the game needs. Only an OS crash or power loss can
  // lose the last few commits (never corrupting the database). synchronous=FULL would fsync
  // every commit (~ms each) for a guarantee a phone-style prefs store does not need.
  //
  // Page size (only takes effect when the file is created): with 8 KiB pages a row stays on one
  // B-tree page up to ~2 KiB of key+value (WITHOUT ROWID keeps ~page/4 locally); with the 4 KiB
  // default a 1 KiB string already spills to an overflow page and a set costs ~90 us instead of
  // ~45 us. Small sets cost a little more (~33 us vs ~25 us), all inside the 50 us budget.
  rc = run("PRAGMA page_size=8192", nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot set the page size", isCorruption(rc));
  std::string mode;
  rc = run("PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return fail(rc, "cannot switch to WAL journal mode", isCorruption(rc));
  if (mode != "wal" && target != ":memory:") {
    reason = "cannot switch to WAL journal mode (got '" + mode + "')";
    closeDatabase();
    return OpenResult::Unavailable;
  }
  rc = run("PRAGMA synchronous=NORMAL", nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot set synchronous=NORMAL", isCorruption(rc));

  rc = run(kCreateTable, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot create the prefs table", isCorruption(rc));

  const OpenResult loaded = loadValues(reason);
  if (loaded != OpenResult::Ok) return loaded;

  for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, std::pair{kDelete, &delete_},
                           std::pair{kDeleteAll, &deleteAll_}, std::pair{kBegin, &begin_},
                           std::pair{kCommit, &commit_}, std::pair{kRollback, &rollback_}}) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare statements", isCorruption(rc));
  }
  return OpenResult::Ok;
}

// Reads every row into values_. A prefs table of another shape (prepare fails) counts as
// corruption.
Prefs::OpenResult Prefs::loadValues(std::string& reason) {
  auto fail = [&](int rc, const std::string& what, bool corrupt) {
    reason = what + ": " + sqliteError(rc);
    closeDatabase();
    return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
  };
  int rc = SQLITE_OK;
  Map loaded;
  {
    Statement st;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &st.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "unreadable prefs schema", isCorruption(rc));
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
      const auto* keyText = static_cast<const char*>(sqlite3_column_blob(st.stmt, 0));
      std::string key(keyText ? keyText : "",
                      static_cast<size_t>(sqlite3_column_bytes(st.stmt, 0)));
      const int type = sqlite3_column_int(st.stmt, 1);
      const int storage = sqlite3_column_type(st.stmt, 2);
      if (type == kInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st.stmt, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
          loaded.emplace(std::move(key), static_cast<int>(v));
          continue;
        }
      } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
        loaded.emplace(std::move(key), storage == SQLITE_NULL
                                           ? std::numeric_limits<float>::quiet_NaN()
                                           : static_cast<float>(sqlite3_column_double(st.stmt, 2)));
        continue;
      } else if (type == kString && storage == SQLITE_TEXT) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(st.stmt, 2));
        loaded.emplace(
            std::move(key),
            std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st.stmt, 2))));
        continue;
      }
      // Not fatal: the rest of the store is fine. The row is left on disk untouched; the next
      // set of that key replaces it.
      report("ignoring malformed row for key '" + key + "' in " + file_.string() + " (type " +
             std::to_string(type) + ", storage class " + std::to_string(storage) + ")");
    }
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the prefs table", isCorruption(rc));
  }

  values_ = std::move(loaded);
  return OpenResult::Ok;
}

void Prefs::moveAside(const std::string& reason) {
  closeDatabase();
  namespace fs = std::filesystem;
  const std::string base = file_.string();
  std::error_code ec;
  int n = 1;
  auto taken = [&](const std::string& p) {
    return fs::exists(p, ec) || fs::exists(p + "-wal", ec) || fs::exists(p + "-shm", ec);
  };
  while (taken(base + ".corrupt-" + std::to_string(n))) ++n;
  const std::string target = base + ".corrupt-" + std::to_string(n);

  fs::rename(base, target, ec);
  if (ec) {
    report("the database " + base + " is unreadable (" + reason +
           ") and could not be moved aside: " + ec.message());
    return;
  }
  // The WAL and shared-memory files belong to the old database: move them along (keeping the
  // "-wal" suffix so SQLite can still open the copy for forensics), otherwise SQLite could replay
  // the old WAL into the fresh database.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(base + suffix, ec)) {
      std::error_code moveError;
      fs::rename(base + suffix, target + suffix, moveError);
      if (moveError) {
        report("could not move " + base + suffix + " aside: " + moveError.message());
      }
    }
  }
  report("the database " + base + " is unreadable (" + reason + "); it was moved to " + target +
         " and a fresh store was started");
}

// =============================================================================================

template <class T>
T Prefs::get(std::string_view key, T defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  return get<int>(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  return get<float>(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

bool Prefs::SetInt(std::string_view key, int value) {
  return Commit(Batch().SetInt(key, value));
}
bool Prefs::SetFloat(std::string_view key, float value) {
  return Commit(Batch().SetFloat(key, value));
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
  return Commit(Batch().SetString(key, value));
}

Prefs::Batch& Prefs::Batch::add(std::string_view key, PrefValue value) {
  sets_.emplace_back(std::string(key), std::move(value));
  return *this;
}

// Runs a statement that returns no rows and resets it.
bool Prefs::execute(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqliteError(rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool Prefs::writeRow(const std::string& key, const PrefValue& value, std::string& error) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return execute(upsert_, error);
}

bool Prefs::Commit(const Batch& batch) {
  if (batch.empty()) return true;
  const std::string keys = [&] {
    std::string all = batch.sets_.size() > 1 ? "keys " : "key ";
    for (std::size_t i = 0; i < batch.sets_.size(); ++i)
      all += (i ? ", '" : "'") + batch.sets_[i].first + "'";
    return all;
  }();
  {
    std::lock_guard lock(mutex_);
    if (!upsert_) {
      report("could not save " + keys + ": " + whyNoWrites());
      return false;
    }
    // One set is its own autocommit transaction; several go between BEGIN and COMMIT so a kill
    // (or a failed write) in between keeps none of them.
    const bool grouped = batch.sets_.size() > 1;
    std::string error;
    bool ok = !grouped || execute(begin_, error);
    for (std::size_t i = 0; ok && i < batch.sets_.size(); ++i)
      ok = writeRow(batch.sets_[i].first, batch.sets_[i].second, error);
    if (ok && grouped) ok = execute(commit_, error);
    if (!ok) {
      if (grouped && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        execute(rollback_, ignored);
      }
      // The cache keeps the previous (durable) values.
      report("could not save " + keys + " to " + file_.string() + ": " + error);
      return false;
    }
    for (const auto& [key, value] : batch.sets_) values_.insert_or_assign(key, value);
  }

  std::vector<std::pair<ListenerId, WriteListener>> listeners;
  {
    std::lock_guard lock(listenerMutex_);
    if (writeListeners_.empty()) return true;
    listeners = writeListeners_;
  }
  for (const auto& [key, value] : batch.sets_)
    for (auto& [id, fn] : listeners) fn(key, value);
  return true;
}

bool Prefs::DeleteKey(std::string_view key) {
  std::string removed;
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return true;  // cache mirrors the database: nothing to delete
    if (!delete_) {
      report("could not delete key '" + std::string(key) + "': " + whyNoWrites());
      return false;
    }
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(delete_);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqliteError(rc);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    if (rc != SQLITE_DONE) {
      report("could not delete key '" + std::string(key) + "' from " + file_.string() + ": " +
             error);
      return false;
    }
    removed = it->first;
    values_.erase(it);
  }

  std::vector<std::pair<ListenerId, DeleteListener>> listeners;
  {
    std::lock_guard lock(listenerMutex_);
    listeners = deleteListeners_;
  }
  for (auto& [id, fn] : listeners) fn(removed);
  return true;
}

bool Prefs::DeleteAll() {
  std::vector<std::string> removed;
  {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return true;
    if (!deleteAll_) {
      report("could not delete all keys: " + whyNoWrites());
      return false;
    }
    const int rc = sqlite3_step(deleteAll_);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqliteError(rc);
    sqlite3_reset(deleteAll_);
    if (rc != SQLITE_DONE) {
      report("could not delete all keys from " + file_.string() + ": " + error);
      return false;
    }
    removed.reserve(values_.size());
    for (auto& [key, value] : values_) removed.push_back(key);
    values_.clear();
  }
  std::sort(removed.begin(), removed.end());

  std::vector<std::pair<ListenerId, DeleteListener>> listeners;
  {
    std::lock_guard lock(listenerMutex_);
    listeners = deleteListeners_;
  }
  for (const std::string& key : removed) {
    for (auto& [id, fn] : listeners) fn(key);
  }
  return true;
}

// =============================================================================================

Prefs::ListenerId Prefs::addWriteListener(WriteListener listener) {
  std::lock_guard lock(listenerMutex_);
  const ListenerId id = nextListenerId_++;
  writeListeners_.emplace_back(id, std::move(listener));
  return id;
}

bool Prefs::removeWriteListener(ListenerId id) {
  std::lock_guard lock(listenerMutex_);
  return std::erase_if(writeListeners_, [id](const auto& p) { return p.first == id; }) > 0;
}

Prefs::ListenerId Prefs::addDeleteListener(DeleteListener listener) {
  std::lock_guard lock(listenerMutex_);
  const ListenerId id = nextListenerId_++;
  deleteListeners_.emplace_back(id, std::move(listener));
  return id;
}

bool Prefs::removeDeleteListener(ListenerId id) {
  std::lock_guard lock(listenerMutex_);
  return std::erase_if(deleteListeners_, [id](const auto& p) { return p.first == id; }) > 0;
}

}  // namespace engine
