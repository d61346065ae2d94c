#pragma once
// The run's transcript: one JSON object per line (frame, game time, event,
// then the event's fields in a fixed order), or one readable line per event.
//
// The JSON lines hold every event. The readable view tells the run's story:
// scenes, store writes, the family levels' objectives, tasks and outcomes,
// shares and notices, warnings and errors, query results; the SDK stand-ins'
// calls and events and the info lines of the log are left out unless it is
// verbose.

#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace homeday::runner {

using OrderedJson = nlohmann::ordered_json;

enum class TranscriptFormat { JsonLines, Human, HumanVerbose };

class Transcript {
 public:
  Transcript(std::ostream& out, TranscriptFormat format) : out_(out), format_(format) {}
  // Writes one event stamped with the current frame and game time. Thread-safe
  // (ad and analytics stand-ins may report from worker threads).
  void write(const std::string& event, const OrderedJson& fields = OrderedJson::object());

 private:
  bool shownReadable(const std::string& event, const OrderedJson& fields) const;
  void human(long long frame, double time, const std::string& event, const OrderedJson& fields);
  std::mutex mutex_;
  std::ostream& out_;
  TranscriptFormat format_;
};

}  // namespace homeday::runner
