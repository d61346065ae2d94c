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

// How long a write waits for another connection's lock before failing with SQLITE_BUSY. Only a
// program outside the game can hold one (a second game opens the store read-only), so a save
// gives up within a fraction of a frame instead of freezing it. Opening the store, before the
// first frame, may wait longer.
constexpr int kBusyTimeoutMs = 4;
constexpr int kOpenBusyTimeoutMs = 200;

constexpr const char* kSelectOne = "SELECT type, value FROM prefs WHERE key = ?1";

// Why a save failed, as the player is told.
std::string PlayerReason(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return "the data folder cannot be written";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using the saved game";
    case SQLITE_IOERR:
      return "the disk reported an error";
    default:
      return "the saved game cannot be written";
  }
}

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

std::mutex& lockFactoryMutex() {
  static std::mutex m;
  return m;
}

StoreLockFactory& lockFactory() {
  static StoreLockFactory f;
  return f;
}

std::unique_ptr<StoreLock> MakeLock() {
  std::lock_guard lock(lockFactoryMutex());
  if (lockFactory()) return lockFactory()();
  return std::make_unique<FileStoreLock>();
}

// The value of column `col` of a row whose type is in column `col - 1`; nullopt for a row of
// another shape.
std::optional<PrefValue> DecodeRow(sqlite3_stmt* st, int col) {
  const int type = sqlite3_column_int(st, col - 1);
  const int storage = sqlite3_column_type(st, col);
  if (type == kInt && storage == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(st, col);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      return PrefValue(static_cast<int>(v));
  } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
    return PrefValue(storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                            : static_cast<float>(sqlite3_column_double(st, col)));
  } else if (type == kString && storage == SQLITE_TEXT) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(st, col));
    return PrefValue(
        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col))));
  }
  return std::nullopt;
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

void Prefs::setLockFactory(StoreLockFactory factory) {
  std::lock_guard lock(lockFactoryMutex());
  lockFactory() = std::move(factory);
}

void Prefs::setErrorReporter(ErrorReporter r) {
  std::lock_guard lock(reporterMutex());
  reporter() = std::move(r);
}

// =============================================================================================

Prefs::Prefs(const std::filesystem::path& dataFolder, std::unique_ptr<StoreLock> lock)
    : file_(dataFolder / kFileName), lock_(lock ? std::move(lock) : MakeLock()) {
  std::error_code ec;
  std::filesystem::create_directories(dataFolder, ec);
  std::string reason;
  if (ec) {
    reason = "cannot create the data folder " + dataFolder.string() + ": " + ec.message();
    whyNotSaved_ = "the data folder cannot be made";
  } else if (std::string holder; !lock_->Acquire(file_, holder)) {
    reason = holder;
    whyNotSaved_ = holder;
  } else {
    openForWriting(reason);
    if (persistent_) return;
    whyNotSaved_ = PlayerReason(lastRc_);
  }
  // A store the player cannot write to still holds their progress: serve it rather than
  // pretend it is empty.
  if (openForReading(reason)) return;
  // Nothing on disk can be read: the session starts empty, and every set fails and says so
  // rather than pretending to keep what would be gone at exit.
  report("cannot open " + file_.string() + " (" + reason +
         "); the game starts empty and nothing will be saved this session");
}

void Prefs::openForWriting(std::string& reason) {
  OpenResult result = openDatabase(file_.string(), false, reason);
  if (result == OpenResult::Corrupt) {
    moveAside(reason);
    result = openDatabase(file_.string(), false, reason);
  }
  if (result != OpenResult::Ok) return;
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  persistent_ = true;
}

// Tries the ways of reading a store that cannot be written, each for what the others miss.
bool Prefs::openForReading(std::string& reason) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) return false;
  std::string readReason;
  if (openDatabase(file_.string(), true, readReason) != OpenResult::Ok &&
      !openImmutable(readReason) && !openSnapshot(readReason))
    return false;
  persistent_ = true;
  readOnly_ = true;
  report(file_.string() + " can only be read (" + reason +
         "); the saved values are used but nothing will be saved this session");
  return true;
}

namespace {

std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return uri;
}

}  // namespace

// SQLite reads a WAL database only where it can create the shared-memory file. In a folder that
// cannot be written, a store without a WAL file, or with an empty one (closed cleanly, or left
// by a failed open), holds everything in the main file and is read as immutable; a WAL file
// with commits in it is not read that way, it would hide them.
bool Prefs::openImmutable(std::string& reason) {
  std::error_code ec;
  const auto walSize = std::filesystem::file_size(file_.string() + "-wal", ec);
  if (!ec && walSize > 0) return false;
  return openDatabase(FileUri(file_.string()) + "?immutable=1", true, reason) == OpenResult::Ok;
}

// The last way: the store and its WAL are copied to a private temporary folder, where SQLite may
// make what it needs, and read there; the copy is deleted at once. The values then live in the
// cache only, which serves every read of the session.
bool Prefs::openSnapshot(std::string& reason) {
  namespace fs = std::filesystem;
  std::string folder = (fs::temp_directory_path() / "homeday-store-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    reason += "; no temporary copy could be made";
    return false;
  }
  const fs::path copy = fs::path(folder) / kFileName;
  std::error_code ec;
  fs::copy_file(file_, copy, ec);
  if (!ec && fs::exists(file_.string() + "-wal"))
    fs::copy_file(file_.string() + "-wal", copy.string() + "-wal", ec);
  bool ok = false;
  if (!ec) {
    ok = openDatabase(copy.string(), true, reason) == OpenResult::Ok;
    Map kept = std::move(values_);
    closeDatabase();
    values_ = std::move(kept);
  } else {
    reason += "; cannot copy it: " + ec.message();
  }
  fs::remove_all(folder, ec);
  return ok;
}

Prefs::~Prefs() {
  closeDatabase();
}

std::string Prefs::sqliteError(int rc) const {
  std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return msg + " (SQLite code " + std::to_string(rc) + ")";
}

std::string Prefs::whyNoWrites() const {
  return (readOnly_ ? file_.string() + " is read-only (" : "no database is open (") + whyNotSaved_ +
         ")";
}

void Prefs::closeDatabase() {
  for (sqlite3_stmt** s :
       {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_, &select_}) {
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
    lastRc_ = rc;
    closeDatabase();
    return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
  };

  // Only the immutable read-only form (openImmutable) is a URI.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open failed", isCorruption(rc));
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  // SQLite quietly opens a file it may not write read-only; that store is not usable for
  // writing, so it counts as unavailable here and is opened read-only on purpose instead.
  if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    lastRc_ = SQLITE_READONLY;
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
  if (mode != "wal") {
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
                           std::pair{kCommit, &commit_}, std::pair{kRollback, &rollback_},
                           std::pair{kSelectOne, &select_}}) {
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
      if (std::optional<PrefValue> value = DecodeRow(st.stmt, 2)) {
        loaded.emplace(std::move(key), std::move(*value));
        continue;
      }
      const int type = sqlite3_column_int(st.stmt, 1);
      const int storage = sqlite3_column_type(st.stmt, 2);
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
  if (rc != SQLITE_DONE) {
    error = sqliteError(rc);
    lastRc_ = rc;
  }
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

namespace {

std::string KeyList(const std::vector<std::pair<std::string, PrefValue>>& sets) {
  std::string all = sets.size() > 1 ? "keys " : "key ";
  for (std::size_t i = 0; i < sets.size(); ++i) all += (i ? ", '" : "'") + sets[i].first + "'";
  return all;
}

}  // namespace

const PrefValue* Prefs::Transaction::read(std::string_view key) const {
  for (auto it = batch_.sets_.rbegin(); it != batch_.sets_.rend(); ++it)
    if (it->first == key) return &it->second;
  auto seen = seen_.find(key);
  if (seen == seen_.end()) seen = seen_.emplace(std::string(key), prefs_.readStored(key)).first;
  return seen->second ? &*seen->second : nullptr;
}

int Prefs::Transaction::GetInt(std::string_view key, int defaultValue) const {
  const PrefValue* v = read(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

float Prefs::Transaction::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* v = read(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string Prefs::Transaction::GetString(std::string_view key,
                                          std::string_view defaultValue) const {
  const PrefValue* v = read(key);
  const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
  return text ? *text : std::string(defaultValue);
}

// Inside a write transaction the row on disk; without a writable database the cache (which then
// is all there is). A row that cannot be read counts as absent, as it does when the store opens.
std::optional<PrefValue> Prefs::readStored(std::string_view key) const {
  if (!select_) {
    auto it = values_.find(key);
    return it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second);
  }
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<PrefValue> value;
  if (sqlite3_step(select_) == SQLITE_ROW) value = DecodeRow(select_, 1);
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return value;
}

void Prefs::noteFailure(const std::string& message, const std::string& playerReason) {
  ++failedSaves_;
  lastFailure_ = playerReason;
  report(message);
}

std::uint64_t Prefs::failedSaves() const {
  return failedSaves_;
}

std::string Prefs::lastFailure() const {
  std::lock_guard lock(mutex_);
  return lastFailure_;
}

bool Prefs::Commit(const Batch& batch) {
  if (batch.empty()) return true;
  return apply(
             [&](Transaction& t) {
               t.batch_ = batch;
               return true;
             },
             KeyList(batch.sets_)) == Outcome::Saved;
}

Prefs::Outcome Prefs::Update(const std::function<bool(Transaction&)>& change) {
  return apply(change, "");
}

// `what` names the keys when they are known before the change runs.
Prefs::Outcome Prefs::apply(const std::function<bool(Transaction&)>& change,
                            const std::string& what) {
  Transaction t(*this);
  {
    std::lock_guard lock(mutex_);
    auto named = [&] { return what.empty() ? KeyList(t.batch_.sets_) : what; };
    if (!upsert_) {
      // Nothing can be written: the change is judged on the values served and fails if it sets
      // anything.
      if (!change(t) || t.batch_.empty()) return Outcome::Declined;
      noteFailure("could not save " + named() + ": " + whyNoWrites(), whyNotSaved_);
      return Outcome::Failed;
    }
    std::string error;
    bool ok = execute(begin_, error);
    bool wanted = false;
    if (ok) {
      try {
        wanted = change(t) && !t.batch_.empty();
      } catch (...) {
        execute(rollback_, error);
        throw;
      }
    }
    for (std::size_t i = 0; ok && wanted && i < t.batch_.sets_.size(); ++i)
      ok = writeRow(t.batch_.sets_[i].first, t.batch_.sets_[i].second, error);
    if (ok) ok = execute(wanted ? commit_ : rollback_, error);
    if (!ok) {
      if (!sqlite3_get_autocommit(db_)) {
        std::string ignored;
        execute(rollback_, ignored);
      }
      // The cache keeps the previous (durable) values.
      noteFailure("could not save " + named() + " to " + file_.string() + ": " + error,
                  PlayerReason(lastRc_));
      return Outcome::Failed;
    }
    // The cache mirrors what the transaction found on disk, then what it wrote.
    for (const auto& [key, value] : t.seen_) {
      if (value)
        values_.insert_or_assign(key, *value);
      else if (auto it = values_.find(key); it != values_.end())
        values_.erase(it);
    }
    if (!wanted) return Outcome::Declined;
    for (const auto& [key, value] : t.batch_.sets_) values_.insert_or_assign(key, value);
  }

  std::vector<std::pair<ListenerId, WriteListener>> listeners;
  {
    std::lock_guard lock(listenerMutex_);
    if (writeListeners_.empty()) return Outcome::Saved;
    listeners = writeListeners_;
  }
  for (const auto& [key, value] : t.batch_.sets_)
    for (auto& [id, fn] : listeners) fn(key, value);
  return Outcome::Saved;
}

bool Prefs::DeleteKey(std::string_view key) {
  std::string removed;
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return true;  // cache mirrors the database: nothing to delete
    if (!delete_) {
      noteFailure("could not delete key '" + std::string(key) + "': " + whyNoWrites(),
                  whyNotSaved_);
      return false;
    }
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string error;
    if (!execute(delete_, error)) {
      noteFailure(
          "could not delete key '" + std::string(key) + "' from " + file_.string() + ": " + error,
          PlayerReason(lastRc_));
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
      noteFailure("could not delete all keys: " + whyNoWrites(), whyNotSaved_);
      return false;
    }
    std::string error;
    if (!execute(deleteAll_, error)) {
      noteFailure("could not delete all keys from " + file_.string() + ": " + error,
                  PlayerReason(lastRc_));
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
