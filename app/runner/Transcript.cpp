/*
 * Turns events into transcript lines on one output stream. Writing stamps an event with the
 * current world's frame and time, then, under the mutex, either builds one JSON object or asks the
 * readable filter and passes the event to the formatter. The filter and formatter run with the
 * lock already held and must not take it again, since a std::mutex cannot be locked twice by one
 * thread.
 */
#include "app/runner/Transcript.hpp"

#include <cstdio>

#include "app/runner/Values.hpp"
#include "engine/core/World.hpp"

namespace homeday::runner {
namespace {
// Indent -1 keeps the value on one line, and the replace handler turns invalid UTF-8 into U+FFFD
// where the default would throw.
std::string Dump(const OrderedJson& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The event channels of the SDK stand-ins (ad networks, consent, analytics, push, review and
// their shared dependency check).
bool FromAnSdk(const std::string& event) {
  for (const char* channel : {"ad", "consent", "analytics", "push", "review", "services"})
    if (event == channel) return true;
  return false;
}

std::string Text(const OrderedJson& value) {
  return value.is_string() ? value.get<std::string>() : Dump(value);
}

// A family level's story: "objective: ...", "task done: ...", "level 1 won".
std::string StoryLine(const OrderedJson& story) {
  if (story.contains("objective")) return "objective: " + Text(story["objective"]);
  if (story.contains("task")) return "task done: " + Text(story["task"]);
  // Levels count from 0 in the event, so level 0 with outcome "won" reads "level 1 won".
  if (story.contains("level") && story["level"].is_number_integer())
    return "level " + std::to_string(story["level"].get<int>() + 1) + " " +
           story.value("outcome", "");
  return "story " + Dump(story);
}
}  // namespace

void Transcript::write(const std::string& event, const OrderedJson& fields) {
  const engine::TimeState& t = engine::World::current().time();
  const double time = StableTime(t.time);
  std::lock_guard lock(mutex_);
  if (format_ != TranscriptFormat::JsonLines) {
    if (!shownReadable(event, fields)) return;
    human(t.frameCount, time, event, fields);
  } else {
    OrderedJson line;
    line["frame"] = t.frameCount;
    line["time"] = time;
    line["event"] = event;
    // A field called frame, time or event overwrites the stamp, keeping its position in the line.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    out_ << Dump(line) << '\n';
  }
  out_.flush();
}

bool Transcript::shownReadable(const std::string& event, const OrderedJson& fields) const {
  if (format_ == TranscriptFormat::HumanVerbose) return true;
  // A log event without a level is shown, since the empty default differs from "info".
  if (event == "log") return fields.value("level", "") != "info";
  return !FromAnSdk(event);
}

void Transcript::human(long long frame, double time, const std::string& event,
                       const OrderedJson& fields) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%6lld %9.3fs  ", frame, time);
  out_ << stamp;
  if (event == "log") {
    out_ << fields.value("level", "") << ": " << fields.value("message", "");
  } else if (event == "query") {
    // Dump keeps the quotes, so the text "1" and the number 1 look different. The const lookup
    // needs the value key to be present.
    out_ << fields.value("query", "") << " = " << Dump(fields["value"]);
  } else if (event == "pref") {
    out_ << "store " << fields.value("key", "") << " = " << Text(fields["value"]);
  } else if (event == "story" && fields.contains("data")) {
    out_ << StoryLine(fields["data"]);
  } else if (event == "expect-failed" || event == "until-failed") {
    out_ << "FAILED line " << Dump(fields["line"]) << ": " << fields.value("query", "") << " is "
         << Dump(fields["value"]) << ", expected " << Dump(fields["expected"]);
  } else {
    // A game event's own fields read better without the "data" wrapper.
    const bool wrapped =
        fields.size() == 1 && fields.contains("data") && fields["data"].is_object();
    out_ << event;
    // Only the first field follows a plain space, as in "event a=1, b=2".
    const char* separator = " ";
    for (const auto& [key, value] : (wrapped ? fields["data"] : fields).items()) {
      out_ << separator << key << "=" << Text(value);
      separator = ", ";
    }
  }
  out_ << '\n';
}

}  // namespace homeday::runner
