#pragma once
// Puts what the game does on the transcript while a run lasts: log lines,
// scene changes, store writes, device-profile changes and game events
// (analytics, ads, shares, notices, Android bridge calls...).

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/runner/Transcript.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday::runner {

class Feeds {
 public:
  explicit Feeds(Transcript& transcript);
  ~Feeds();
  Feeds(const Feeds&) = delete;
  Feeds& operator=(const Feeds&) = delete;

  // Names the texts the `log` queries of the run look for, once, before the run: the lines
  // logged so far are counted, and every later line as it arrives; no line is kept.
  void countLogLines(const std::vector<std::string>& texts);
  // How many log lines so far contained `text`, one of the texts counted.
  long long logLinesContaining(const std::string& text) const;

 private:
  void onLog(engine::LogLevel level, const std::string& message);
  Transcript& transcript_;
  mutable std::mutex mutex_;
  void count(const std::string& message);
  bool counting_ = false;
  std::vector<std::string> earlyLines_;  // before countLogLines: only while the run is set up
  std::map<std::string, long long, std::less<>> logCounts_;
  int logSink_ = 0;
  int sceneListener_ = 0;
  int eventListener_ = 0;
  int profileListener_ = 0;
  engine::Prefs* prefs_ = nullptr;
  engine::Prefs::ListenerId prefWrites_ = 0;
  engine::Prefs::ListenerId prefDeletes_ = 0;
};

}  // namespace homeday::runner
