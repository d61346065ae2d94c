#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Outside-service stand-ins may log from worker threads, so the state is
// guarded; sinks are called outside the lock.
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  Log::ConsoleFormat console = Log::ConsoleFormat::Text;
};

// Never freed, so logging from destructors at exit stays safe.
LogState& State() {
  static auto* state = new LogState();
  return *state;
}

void WriteConsole(LogLevel level, const std::string& message) {
  switch (State().console) {
    case Log::ConsoleFormat::Off:
      return;
    case Log::ConsoleFormat::Text:
      std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
      return;
    case Log::ConsoleFormat::JsonLines: {
      const nlohmann::json line{{"level", LogLevelName(level)}, {"message", message}};
      std::fprintf(stderr, "%s\n",
                   line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
      return;
    }
  }
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
  const std::string text(message);
  std::map<int, Sink> sinks;  // a copy: a sink may attach or detach sinks
  {
    std::lock_guard lock(State().mutex);
    WriteConsole(level, text);
    sinks = State().sinks;
  }
  for (const auto& [id, sink] : sinks) sink(level, text);
}

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  const int id = State().nextId++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  State().sinks.erase(id);
}
void Log::SetConsole(ConsoleFormat format) {
  State().console = format;
}

}  // namespace engine
