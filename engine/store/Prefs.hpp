#pragma once
// engine::Prefs: the game's persistent key-value store.
//
// Contract:
//  * int, float and string values by case-sensitive key. A key holds one type at a time: a set
//    replaces whatever was there, whatever its type. Reading with the wrong type (or an absent
//    key) yields the caller's default.
//  * SQLite underneath (<dataFolder>/prefs.sqlite3, WAL journal). Every set/delete is its own
//    committed transaction: once the call has returned, a killed process loses nothing.
//  * A Batch of sets is committed as one transaction (Commit): after a kill the store holds
//    either all of them or none. One player action that writes several keys (a purchase that
//    takes coins and grants what was bought) goes through a Batch.
//  * Gets are served from an in-memory cache that always mirrors what is durable: if a write
//    fails, the error is reported (key named) and the cache keeps the old value.
//  * A corrupt database (not a SQLite file, failed integrity check, unreadable schema) is moved
//    aside to prefs.sqlite3.corrupt-<N> (never deleted), reported, and a fresh store is used.
//  * One writer per store: the process holding its StoreLock (StoreLock.hpp). A second game on
//    the same data folder opens the store read-only and says why.
//  * A store that cannot be opened for writing (another game owns it, a read-only file or
//    folder, a full disk, an I/O error) is still served from disk when it can be read: its
//    values are used, every set fails and says so, the file is untouched, and whyNotSaved()
//    tells the game why nothing is saved this session. Only a store that cannot be read at all
//    runs empty in memory (also with whyNotSaved()). Nothing here throws or crashes the game
//    because of what is on disk.
//  * Money is changed with Update: its reads come from the store on disk inside the write
//    transaction, never from a cached copy.
//  * A write that finds the store busy waits a few milliseconds at most, then fails: a frame
//    never stalls on another program's lock.
//  * Thread-safe. Listeners are called on the writing thread, after the write is committed and
//    without any internal lock held (they may read or write Prefs themselves).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/store/StoreLock.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class Prefs {
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  using Map = std::unordered_map<std::string, PrefValue, StringHash, std::equal_to<>>;

 public:
  using WriteListener = std::function<void(const std::string& key, const PrefValue& value)>;
  // Called once per key actually removed (DeleteKey of an existing key, and for DeleteAll once
  // per key that existed, in key order).
  using DeleteListener = std::function<void(const std::string& key)>;
  using ErrorReporter = std::function<void(const std::string& message)>;
  using ListenerId = std::uint64_t;

  // Sets gathered to be committed together: Prefs::Commit saves all of them or none.
  class Batch {
   public:
    Batch& SetInt(std::string_view key, int value) { return add(key, value); }
    Batch& SetFloat(std::string_view key, float value) { return add(key, value); }
    Batch& SetString(std::string_view key, std::string_view value) {
      return add(key, std::string(value));
    }
    bool empty() const { return sets_.empty(); }

   private:
    friend class Prefs;
    Batch& add(std::string_view key, PrefValue value);
    // In the order given; a key set twice keeps its last value.
    std::vector<std::pair<std::string, PrefValue>> sets_;
  };

  // What Update's change sees and sets. Its reads come from the store on disk, inside the
  // transaction, and see the transaction's own sets; the change must not use the Prefs itself.
  class Transaction {
   public:
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const { return read(key) != nullptr; }
    Transaction& SetInt(std::string_view key, int value) {
      batch_.SetInt(key, value);
      return *this;
    }
    Transaction& SetFloat(std::string_view key, float value) {
      batch_.SetFloat(key, value);
      return *this;
    }
    Transaction& SetString(std::string_view key, std::string_view value) {
      batch_.SetString(key, value);
      return *this;
    }

   private:
    friend class Prefs;
    explicit Transaction(Prefs& prefs) : prefs_(prefs) {}
    // The transaction's own last set of `key`, else what the store holds; null when absent.
    const PrefValue* read(std::string_view key) const;
    Prefs& prefs_;
    Batch batch_;
    // What was read from the store (nullopt: absent), which the cache then mirrors.
    mutable std::map<std::string, std::optional<PrefValue>, std::less<>> seen_;
  };

  enum class Outcome {
    Saved,     // the sets are on disk
    Declined,  // the change set nothing (it returned false: a price not covered, ...)
    Failed     // the sets could not be saved (reported); nothing of them is kept
  };

  static constexpr const char* kFileName = "prefs.sqlite3";

  // ---- process-wide instance --------------------------------------------------------------
  // The shared store. If open() has not been called (or close() was), opens the default data
  // folder (engine::EnsureDataFolder()). The reference stays valid until close()/open().
  static Prefs& instance();
  // (Re)opens the shared store on <dataFolder>/prefs.sqlite3, creating the folder if needed.
  static void open(const std::filesystem::path& dataFolder);
  // How the stores opened from now on learn whether they may write (default: FileStoreLock).
  // An empty function restores the default.
  static void setLockFactory(StoreLockFactory factory);
  // Closes the shared store (its listeners go with it). Tests use it to simulate a restart.
  static void close();

  // Where errors go (corrupt database moved aside, failed writes...). Default: stderr.
  // Passing an empty function restores the default.
  static void setErrorReporter(ErrorReporter reporter);

  // ---- plain object (tests, benchmarks, tools) ----------------------------------------------
  // Opens/creates <dataFolder>/prefs.sqlite3, creating the folder if needed. `lock` decides
  // whether this store may write (null: the lock factory's).
  explicit Prefs(const std::filesystem::path& dataFolder, std::unique_ptr<StoreLock> lock = {});
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // ---- values ------------------------------------------------------------------------------
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // Each returns true once the value is committed to disk; false if the write failed (reported
  // through the error reporter; the previous value stays in place, in memory and on disk).
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Commits every set of the batch in one transaction. True once all of them are on disk
  // (listeners then hear each key in batch order); false if the transaction failed (reported,
  // nothing of it is kept, in memory or on disk).
  bool Commit(const Batch& batch);
  // Runs `change` inside one write transaction and commits what it sets (see Transaction).
  // Returns false from `change` to keep the store as it is. An exception thrown by `change`
  // rolls the transaction back and goes on to the caller.
  Outcome Update(const std::function<bool(Transaction&)>& change);

  // ---- notifications -----------------------------------------------------------------------
  ListenerId addWriteListener(WriteListener listener);
  bool removeWriteListener(ListenerId id);
  ListenerId addDeleteListener(DeleteListener listener);
  bool removeDeleteListener(ListenerId id);

  // ---- introspection -----------------------------------------------------------------------
  const std::filesystem::path& file() const { return file_; }
  // False when no database could be opened at all (e.g. unwritable folder): the store then runs
  // in memory for the session, which has been reported.
  bool persistent() const { return persistent_; }
  // True when the saved store could only be opened for reading: values are served, sets fail.
  bool readOnly() const { return readOnly_; }
  // Why nothing is saved this session, in the player's words; empty while saves reach the disk.
  const std::string& whyNotSaved() const { return whyNotSaved_; }
  // The sets and deletes that failed since the store was opened, and why the last one did (in
  // the player's words).
  std::uint64_t failedSaves() const;
  std::string lastFailure() const;

 private:
  enum class OpenResult { Ok, Corrupt, Unavailable };

  void openForWriting(std::string& reason);
  bool openForReading(std::string& reason);
  OpenResult openDatabase(const std::string& target, bool readOnly, std::string& reason);
  OpenResult loadValues(std::string& reason);
  bool openImmutable(std::string& reason);
  bool openSnapshot(std::string& reason);
  std::optional<PrefValue> readStored(std::string_view key) const;
  Outcome apply(const std::function<bool(Transaction&)>& change, const std::string& what);
  void noteFailure(const std::string& message, const std::string& playerReason);
  bool writeRow(const std::string& key, const PrefValue& value, std::string& error);
  bool execute(sqlite3_stmt* statement, std::string& error);
  void closeDatabase();
  void moveAside(const std::string& reason);
  template <class T>
  T get(std::string_view key, T defaultValue) const;
  std::string sqliteError(int rc) const;
  std::string whyNoWrites() const;

  std::filesystem::path file_;
  bool persistent_ = false;
  bool readOnly_ = false;
  std::unique_ptr<StoreLock> lock_;
  std::string whyNotSaved_;
  int lastRc_ = 0;  // the SQLite code of the last failure
  std::atomic<std::uint64_t> failedSaves_{0};
  std::string lastFailure_;  // guarded by mutex_

  mutable std::mutex mutex_;  // guards the database handle, statements and values_
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  Map values_;

  std::mutex listenerMutex_;
  ListenerId nextListenerId_ = 1;
  std::vector<std::pair<ListenerId, WriteListener>> writeListeners_;
  std::vector<std::pair<ListenerId, DeleteListener>> deleteListeners_;
};

}  // namespace engine
