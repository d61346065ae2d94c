#pragma once
// The analytics events waiting to be (or already) uploaded: one SQLite table
// in a file of the data folder, so tests and players can look at what the
// game reported.
//
//   CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT,
//                       frame INTEGER NOT NULL,    -- game frame it was logged in
//                       name TEXT NOT NULL,
//                       parameters TEXT NOT NULL,  -- JSON object
//                       sent INTEGER NOT NULL DEFAULT 0)
//
// The file stays small however long the game runs: once uploaded, only the
// last `keptSent` events are kept (for a look at what was reported), and a
// game that stays offline keeps its last `maxWaiting` events, dropping the
// oldest. Every value goes in through bound statement parameters. A file that is not
// a readable queue is moved aside (analytics.sqlite3.corrupt-N, never
// deleted) with an error in the log, and a fresh queue is started.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace sdk::analytics {

class QueueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct QueuedEvent {
  long long id = 0;
  long long frame = 0;
  std::string name;
  nlohmann::json parameters;
  bool sent = false;
};

class EventQueue {
 public:
  static constexpr const char* kFileName = "analytics.sqlite3";
  static constexpr int kKeptSent = 100;
  static constexpr int kMaxWaiting = 10000;

  // Opens (or creates) <folder>/analytics.sqlite3; throws QueueError naming
  // the file when even a fresh queue cannot be made.
  explicit EventQueue(const std::filesystem::path& folder, int keptSent = kKeptSent,
                      int maxWaiting = kMaxWaiting);
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Throws QueueError naming the file when the event cannot be stored.
  void append(long long frame, const std::string& name, const nlohmann::json& parameters);
  std::vector<QueuedEvent> all() const;
  // Marks every waiting event sent, and forgets all but the last `keptSent`
  // of them; returns how many were waiting.
  int markSent();
  const std::filesystem::path& file() const { return file_; }

 private:
  bool tryOpen(std::string& why);
  void exec(const char* sql, const char* what) const;
  // Deletes the events of `sent` (0 or 1) older than the newest `keep`.
  void prune(int sent, int keep);
  [[noreturn]] void fail(const char* what) const;

  std::filesystem::path file_;
  int keptSent_;
  int maxWaiting_;
  sqlite3* db_ = nullptr;
};

}  // namespace sdk::analytics
