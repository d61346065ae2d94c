/*
 * Keeps analytics events in one SQLite table, where each row carries a sent flag that starts at 0.
 * The constructor opens or creates the file through tryOpen, and an existing file that cannot be
 * used is renamed out of the way before a second try. Appending adds a waiting row, markSent turns
 * waiting rows into sent ones, and both then prune their own group to its limit. Failed statements
 * end in fail, which throws QueueError with SQLite's message.
 */
#include "sdk/analytics/EventQueue.hpp"

#include <sqlite3.h>

#include <memory>

#include "engine/core/Log.hpp"

namespace sdk::analytics {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// On an SQL error the pointer stays null, so callers test the result before they bind or step.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  return Statement(stmt, &sqlite3_finalize);
}

// AUTOINCREMENT never hands out a deleted row's id again, so id order stays insertion order even
// after pruning.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "frame INTEGER NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL, "
    "sent INTEGER NOT NULL DEFAULT 0)";

// Takes the first free number: with ".corrupt-1" present the result ends in ".corrupt-2", so
// earlier set-aside files are kept.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    auto aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(aside)) return aside;
  }
}

}  // namespace

EventQueue::EventQueue(const std::filesystem::path& folder, int keptSent, int maxWaiting)
    : file_(folder / kFileName), keptSent_(keptSent), maxWaiting_(maxWaiting) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string why;
  if (tryOpen(why)) return;
  if (std::filesystem::exists(file_)) {
    const auto aside = AsideName(file_);
    std::filesystem::rename(file_, aside, ec);
    if (!ec) {
      engine::Log::Error("analytics queue " + file_.string() + ": " + why + "; moved aside to " +
                         aside.string() + ", starting a fresh queue");
      if (tryOpen(why)) return;
    }
  }
  throw QueueError("analytics queue " + file_.string() + ": " + why);
}

EventQueue::~EventQueue() {
  sqlite3_close(db_);
}

bool EventQueue::tryOpen(std::string& why) {
  // SQLite can leave a handle behind even when opening fails, so a second try closes the first
  // one's; closing null does nothing.
  sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : "cannot be opened";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // The schema check reads the file: a file that is not a database fails here.
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  // CREATE TABLE IF NOT EXISTS accepts an existing table with other columns; compiling this query
  // fails if one of the named columns is absent.
  auto check = Prepare(db_, "SELECT id, frame, name, parameters, sent FROM events LIMIT 0");
  if (!check) {
    why = std::string("not an analytics queue: ") + sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void EventQueue::fail(const char* what) const {
  throw QueueError("analytics queue " + file_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
}

void EventQueue::append(long long frame, const std::string& name,
                        const nlohmann::json& parameters) {
  auto stmt = Prepare(db_, "INSERT INTO events(frame, name, parameters) VALUES(?, ?, ?)");
  if (!stmt) fail("cannot store an event");
  const std::string params = parameters.dump();
  sqlite3_bind_int64(stmt.get(), 1, frame);
  sqlite3_bind_text(stmt.get(), 2, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt.get(), 3, params.data(), static_cast<int>(params.size()),
                    SQLITE_TRANSIENT);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) fail("cannot store an event");
  prune(0, maxWaiting_);
}

// Deletes the oldest rows of one sent state beyond the newest `keep`. With ids 1 to 5 and keep 3,
// the offset lands on id 2, so 1 and 2 go. With no more than `keep` rows the subquery is NULL and
// nothing matches.
void EventQueue::prune(int sent, int keep) {
  auto stmt = Prepare(db_,
                      "DELETE FROM events WHERE sent = ?1 AND id <= (SELECT id FROM events WHERE "
                      "sent = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)");
  if (!stmt) fail("cannot prune the events");
  sqlite3_bind_int(stmt.get(), 1, sent);
  sqlite3_bind_int(stmt.get(), 2, keep);
  if (sqlite3_step(stmt.get()) != SQLITE_DONE) fail("cannot prune the events");
}

std::vector<QueuedEvent> EventQueue::all() const {
  auto stmt = Prepare(db_, "SELECT id, frame, name, parameters, sent FROM events ORDER BY id");
  if (!stmt) fail("cannot read the events");
  std::vector<QueuedEvent> events;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    QueuedEvent e;
    e.id = sqlite3_column_int64(stmt.get(), 0);
    e.frame = sqlite3_column_int64(stmt.get(), 1);
    e.name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 2));
    // Parsing without exceptions: malformed text gives a discarded json value and reading goes on.
    e.parameters = nlohmann::json::parse(
        reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 3)), nullptr, false);
    e.sent = sqlite3_column_int(stmt.get(), 4) != 0;
    events.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) fail("cannot read the events");
  return events;
}

int EventQueue::markSent() {
  exec("UPDATE events SET sent = 1 WHERE sent = 0", "cannot mark events sent");
  // Read before prune, whose DELETE would replace the count.
  const int count = sqlite3_changes(db_);
  prune(1, keptSent_);
  return count;
}

void EventQueue::exec(const char* sql, const char* what) const {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(what);
}

}  // namespace sdk::analytics
