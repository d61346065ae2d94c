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
//  * A database the process may read but not write (a read-only file or folder) is opened
//    read-only: its values are served, every set fails and says so, and the file is untouched.
//    Nothing here throws or crashes the game because of what is on disk.
//  * Thread-safe. Listeners are called on the writing thread, after the write is committed and
//    without any internal lock held (they may read or write Prefs themselves).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class Prefs {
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

  static constexpr const char* kFileName = "prefs.sqlite3";

  // ---- process-wide instance --------------------------------------------------------------
  // The shared store. If open() has not been called (or close() was), opens the default data
  // folder (engine::EnsureDataFolder()). The reference stays valid until close()/open().
  static Prefs& instance();
  // (Re)opens the shared store on <dataFolder>/prefs.sqlite3, creating the folder if needed.
  static void open(const std::filesystem::path& dataFolder);
  // Closes the shared store (its listeners go with it). Tests use it to simulate a restart.
  static void close();

  // Where errors go (corrupt database moved aside, failed writes...). Default: stderr.
  // Passing an empty function restores the default.
  static void setErrorReporter(ErrorReporter reporter);

  // ---- plain object (tests, benchmarks, tools) ----------------------------------------------
  // Opens/creates <dataFolder>/prefs.sqlite3, creating the folder if needed.
  explicit Prefs(const std::filesystem::path& dataFolder);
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

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  using Map = std::unordered_map<std::string, PrefValue, StringHash, std::equal_to<>>;

  enum class OpenResult { Ok, Corrupt, Unavailable };

  OpenResult openDatabase(const std::string& target, bool readOnly, std::string& reason);
  OpenResult loadValues(std::string& reason);
  bool openImmutable(std::string& reason);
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

  mutable std::mutex mutex_;  // guards the database handle, statements and values_
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  Map values_;

  std::mutex listenerMutex_;
  ListenerId nextListenerId_ = 1;
  std::vector<std::pair<ListenerId, WriteListener>> writeListeners_;
  std::vector<std::pair<ListenerId, DeleteListener>> deleteListeners_;
};

}  // namespace engine
