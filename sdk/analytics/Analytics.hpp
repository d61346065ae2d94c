#pragma once
// The analytics SDK: collection on or off, the session time-out, and events
// by name with optional parameters. Every event logged while collection is on
// goes into the local queue (EventQueue, in the data folder) at once, whether
// or not the dependency check has finished; while collection is off events
// are dropped. Waiting events are marked sent at the next SDK dispatch point
// with a network. Names are kept exactly as the game builds them; an empty
// name is refused (error in the log, nothing stored).
//
// Calls and results appear on the "analytics" event channel. LogEvent
// throws QueueError (naming the queue file) when the queue cannot store the
// event; nothing stored before is lost.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/analytics/EventQueue.hpp"

namespace sdk::analytics {

struct Parameter {
  Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Parameter(std::string n, const char* v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, long long v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, int v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
  std::string name;
  nlohmann::json value;
};

class Analytics {
 public:
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool IsCollectionEnabled();
  static void SetSessionTimeoutDuration(std::chrono::seconds timeout);
  static std::chrono::seconds SessionTimeoutDuration();

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

  // The queue's contents, oldest first.
  static std::vector<QueuedEvent> QueuedEvents();
  static std::filesystem::path QueueFile();
};

}  // namespace sdk::analytics
