/*
 * Each channel of game activity is turned into one transcript line of its own kind, from the
 * constructor's registrations until the destructor's removals. Log messages take a second path
 * through onLog, which also feeds the counters behind `log` queries. Before countLogLines they are
 * kept as early lines; that call counts them and switches to counting on arrival. The mutex guards
 * the counters, the early lines and the switch between them.
 */
#include "app/runner/Feeds.hpp"

#include "engine/core/EventStream.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "engine/scene/SceneManager.hpp"

namespace homeday::runner {
namespace {

OrderedJson PrefFields(const std::string& key, const engine::PrefValue& value) {
  OrderedJson f;
  f["key"] = key;
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        f["type"] = std::is_same_v<T, int> ? "int" : std::is_same_v<T, float> ? "float" : "string";
        f["value"] = v;
      },
      value);
  return f;
}

}  // namespace

Feeds::Feeds(Transcript& transcript) : transcript_(transcript) {
  logSink_ = engine::Log::AddSink(
      [this](engine::LogLevel level, const std::string& message) { onLog(level, message); });
  sceneListener_ =
      engine::SceneManager::get().addSceneLoadedListener([this](const engine::Scene& s) {
        transcript_.write("scene", OrderedJson{{"name", s.name()}, {"buildIndex", s.buildIndex()}});
      });
  eventListener_ =
      engine::EventStream::Listen([this](const std::string& event, const nlohmann::json& data) {
        // The two JSON types are bridged by a text round trip: dump, then parse into the
        // transcript's type.
        transcript_.write(event, OrderedJson{{"data", OrderedJson::parse(data.dump())}});
      });
  profileListener_ = engine::DeviceProfile::instance().listen(
      [this](const std::string& key, const nlohmann::json& value) {
        transcript_.write("profile",
                          OrderedJson{{"key", key}, {"value", OrderedJson::parse(value.dump())}});
      });
  // The store opens here on first use, so a store that cannot be read is
  // reported on the transcript through the log sink above.
  prefs_ = &engine::Prefs::instance();
  prefWrites_ =
      prefs_->addWriteListener([this](const std::string& key, const engine::PrefValue& value) {
        transcript_.write("pref", PrefFields(key, value));
      });
  prefDeletes_ = prefs_->addDeleteListener([this](const std::string& key) {
    transcript_.write("pref-delete", OrderedJson{{"key", key}});
  });
}

// Listeners go in the reverse order of registration. The log sink is removed last, so a line
// logged while the others are being removed still reaches the transcript.
Feeds::~Feeds() {
  prefs_->removeDeleteListener(prefDeletes_);
  prefs_->removeWriteListener(prefWrites_);
  engine::DeviceProfile::instance().unlisten(profileListener_);
  engine::EventStream::Unlisten(eventListener_);
  // The scene manager is looked up here, and the removal is skipped when the current world has
  // none.
  if (auto* scenes = engine::World::current().findService<engine::SceneManager>())
    scenes->removeSceneLoadedListener(sceneListener_);
  engine::Log::RemoveSink(logSink_);
}

void Feeds::onLog(engine::LogLevel level, const std::string& message) {
  {
    // The lock covers only the counting and ends before the transcript write, so mutex_ is not
    // held during output.
    std::lock_guard lock(mutex_);
    if (counting_)
      count(message);
    else
      earlyLines_.push_back(message);
  }
  transcript_.write("log",
                    OrderedJson{{"level", engine::LogLevelName(level)}, {"message", message}});
}

void Feeds::count(const std::string& message) {
  // A message adds at most one per text, however often the text occurs in it, but it can raise
  // several different texts.
  for (auto& [text, n] : logCounts_)
    if (message.find(text) != std::string::npos) ++n;
}

void Feeds::countLogLines(const std::vector<std::string>& texts) {
  std::lock_guard lock(mutex_);
  // emplace leaves an existing entry alone, so a text used by two queries shares one counter.
  for (const std::string& text : texts) logCounts_.emplace(text, 0);
  counting_ = true;
  for (const std::string& line : earlyLines_) count(line);
  earlyLines_ = {};
}

long long Feeds::logLinesContaining(const std::string& text) const {
  std::lock_guard lock(mutex_);
  // An unregistered text throws instead of reading as 0, since earlier lines holding it are gone.
  const auto it = logCounts_.find(text);
  if (it == logCounts_.end())
    throw std::logic_error("log lines containing \"" + text + "\" were not counted");
  return it->second;
}

}  // namespace homeday::runner
