#pragma once
// The engine's log: three levels, text or JSON lines on stderr, and any
// number of sinks that tests and the scenario runner attach.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  enum class ConsoleFormat { Off, Text, JsonLines };

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetConsole(ConsoleFormat format);
};

// Keeps a sink attached for its lifetime (tests read what was logged).
class ScopedLogSink {
 public:
  explicit ScopedLogSink(Log::Sink sink) : id_(Log::AddSink(std::move(sink))) {}
  ~ScopedLogSink() { Log::RemoveSink(id_); }
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  int id_;
};

}  // namespace engine
