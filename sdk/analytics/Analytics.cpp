/*
 * Accepts named events, stores them in a SQLite queue and later marks them sent. LogEvent writes
 * the row and raises a waiting flag; a callback run at each dispatch point lowers the flag and
 * marks the rows once collection is on and the network is reachable. Settings, flag and queue sit
 * in one service of the current World, created on first use.
 */
#include "sdk/analytics/Analytics.hpp"

#include <memory>

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/DataFolder.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::analytics {

namespace {

// Collection settings and the open queue for the running game.
class State final : public engine::Service {
 public:
  static State& current() { return engine::World::current().service<State>(); }

  State() {
    Dispatcher::current().everyFrame([this] { upload(); });
  }

  EventQueue& queue() {
    // Opened on first use, so changing a setting touches no file. If the constructor throws,
    // queue_ stays null and the next caller tries again.
    if (!queue_) queue_ = std::make_unique<EventQueue>(engine::EnsureDataFolder());
    return *queue_;
  }

  bool collectionEnabled = true;
  std::chrono::seconds sessionTimeout{1800};
  // Starts false even if the file holds unsent rows from an earlier run; those are marked along
  // with the first event logged in this one.
  bool waiting = false;  // events not yet marked sent

 private:
  void upload() {
    // An early return leaves the flag up, so events logged offline are picked up at the first
    // dispatch point that passes all three tests.
    if (!waiting || !collectionEnabled || !NetworkReachable()) return;
    waiting = false;
    const int count = queue().markSent();
    engine::EventStream::Emit("analytics", {{"event", "uploaded"}, {"count", count}});
  }

  std::unique_ptr<EventQueue> queue_;
};

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  State::current().collectionEnabled = enabled;
  engine::EventStream::Emit("analytics", {{"call", "collectionEnabled"}, {"value", enabled}});
}

bool Analytics::IsCollectionEnabled() {
  return State::current().collectionEnabled;
}

void Analytics::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
  State::current().sessionTimeout = timeout;
  engine::EventStream::Emit("analytics",
                            {{"call", "sessionTimeout"}, {"seconds", timeout.count()}});
}

std::chrono::seconds Analytics::SessionTimeoutDuration() {
  return State::current().sessionTimeout;
}

void Analytics::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  auto params = nlohmann::json::object();
  // A repeated parameter name keeps the last value. With no parameters the object stays {} and is
  // not null.
  for (const auto& p : parameters) params[p.name] = p.value;
  auto& state = State::current();
  // Tested before the collection switch, so an empty name is reported as refused even while
  // collection is off.
  if (name.empty()) {
    engine::Log::Error("analytics: an event without a name was refused");
    engine::EventStream::Emit("analytics", {{"event", "refused"}, {"reason", "empty name"}});
    return;
  }
  if (!state.collectionEnabled) {
    engine::EventStream::Emit("analytics",
                              {{"event", "dropped"}, {"name", name}, {"reason", "collection off"}});
    return;
  }
  state.queue().append(engine::Time::frameCount(), name, params);
  // Raised only after append returned; if it throws, neither the flag nor the "logged" event
  // claims a stored row.
  state.waiting = true;
  engine::EventStream::Emit("analytics",
                            {{"event", "logged"}, {"name", name}, {"parameters", params}});
}

std::vector<QueuedEvent> Analytics::QueuedEvents() {
  // Sent rows are included, and the call opens the queue if nothing has yet.
  return State::current().queue().all();
}

std::filesystem::path Analytics::QueueFile() {
  return State::current().queue().file();
}

}  // namespace sdk::analytics
