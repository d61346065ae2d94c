/*
 * Stamps each event with the current World's frame and time and writes it as one line, a JSON
 * object or readable text. Building, writing and flushing happen under one mutex, so events from
 * several threads do not mix within a line.
 */
#include "app/runner/Transcript.hpp"

#include <cstdio>

#include "app/runner/Values.hpp"
#include "engine/core/World.hpp"

namespace homeday::runner {
namespace {
std::string Dump(const OrderedJson& value) {
  // Invalid UTF-8 in a string would make dump throw by default; here it is written as the
  // replacement character.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

void Transcript::write(const std::string& event, const OrderedJson& fields) {
  const engine::TimeState& t = engine::World::current().time();
  const double time = StableTime(t.time);
  std::lock_guard lock(mutex_);
  if (format_ == TranscriptFormat::Human) {
    human(t.frameCount, time, event, fields);
  } else {
    OrderedJson line;
    line["frame"] = t.frameCount;
    line["time"] = time;
    line["event"] = event;
    // A field named frame, time or event replaces the stamp's value but keeps its place in the
    // line.
    for (const auto& [key, value] : fields.items()) line[key] = value;
    out_ << Dump(line) << '\n';
  }
  out_.flush();
}

void Transcript::human(long long frame, double time, const std::string& event,
                       const OrderedJson& fields) {
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%6lld %9.3fs  ", frame, time);
  out_ << stamp;
  if (event == "log") {
    out_ << fields.value("level", "") << ": " << fields.value("message", "");
  } else if (event == "query") {
    // Indexing a const object cannot add a missing key, so the event must carry "value".
    out_ << fields.value("query", "") << " = " << Dump(fields["value"]);
  } else if (event == "expect-failed" || event == "until-failed") {
    out_ << "FAILED line " << Dump(fields["line"]) << ": " << fields.value("query", "") << " is "
         << Dump(fields["value"]) << ", expected " << Dump(fields["expected"]);
  } else {
    // A game event's own fields read better without the "data" wrapper.
    const bool wrapped =
        fields.size() == 1 && fields.contains("data") && fields["data"].is_object();
    out_ << event;
    const char* separator = " ";
    // Both branches are const references, so items() walks the caller's object and not a
    // temporary.
    for (const auto& [key, value] : (wrapped ? fields["data"] : fields).items()) {
      out_ << separator << key << "="
           << (value.is_string() ? value.get<std::string>() : Dump(value));
      separator = ", ";
    }
  }
  out_ << '\n';
}

}  // namespace homeday::runner
