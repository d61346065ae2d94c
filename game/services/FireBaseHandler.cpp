/*
 * Brings up the analytics SDK and turns the game's calls into named events. Awake prepares the
 * main-thread queue, Start launches the dependency check, and its answer hops through that queue
 * to OnDependencies, which switches collection on if the status is Available. The event methods
 * build a name from their arguments and send it without consulting firebaseInitialized, so they do
 * not depend on that sequence having finished.
 */
#include "game/services/FireBaseHandler.hpp"

#include <chrono>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "game/services/MainThread.hpp"
#include "sdk/analytics/Analytics.hpp"

using sdk::analytics::Analytics;

engine::Ref<FireBaseHandler> FireBaseHandler::fbaseInstance;

namespace {

constexpr std::chrono::minutes kSessionTimeout{30};

// Sends `name` and writes the same text to the log.
void SendAndLog(const std::string& name, const std::string& logged) {
  // The send comes first, so if LogEvent throws, the log gets no line for an event that was not
  // sent.
  Analytics::LogEvent(name);
  engine::Log::Info(logged);
}

}  // namespace

void FireBaseHandler::reflect(engine::Visitor& v) {
  v.classField("fbaseInstance", fbaseInstance);
  v.op("GameStartAnalytics", this, &FireBaseHandler::GameStartAnalytics);
  v.op("LevelStart", this, &FireBaseHandler::LevelStart);
  v.op("LevelWinAnalytics", this, &FireBaseHandler::LevelWinAnalytics);
  v.op("LevelFailAnalytics", this, &FireBaseHandler::LevelFailAnalytics);
  v.op("BackToHomeAnalytics", this, &FireBaseHandler::BackToHomeAnalytics);
  v.op("modeselectionAnalytics", this, &FireBaseHandler::modeselectionAnalytics);
  v.op("Onpausepressed", this, &FireBaseHandler::Onpausepressed);
  // Both forms under their one name: (mode, level, activity) or (mode, activity).
  v.op("AnalyticsEvent", [this](const std::vector<engine::Json>& args) -> engine::Json {
    using engine::detail::Arg;
    // The argument count picks the overload; a count other than two or three raises a FieldError
    // that reports how many came.
    if (args.size() == 3)
      AnalyticsEvent(Arg<std::string>(args, 0, "AnalyticsEvent"),
                     Arg<int>(args, 1, "AnalyticsEvent"),
                     Arg<std::string>(args, 2, "AnalyticsEvent"));
    else if (args.size() == 2)
      AnalyticsEvent(Arg<std::string>(args, 0, "AnalyticsEvent"),
                     Arg<std::string>(args, 1, "AnalyticsEvent"));
    else
      throw engine::FieldError(
          "AnalyticsEvent takes (mode, level, activity) or (mode, activity), got " +
          std::to_string(args.size()) + " argument(s)");
    // Neither overload returns a value, so the operation answers with a JSON null.
    return nullptr;
  });
}

void FireBaseHandler::Awake() {
  // The queue has to exist before Start begins the check: a worker-thread callback that finds no
  // queue is dropped with an error in the log.
  services::PrepareMainThreadQueue();
  // The first handler keeps the shared reference; a later one stays alive beside it.
  if (!fbaseInstance) fbaseInstance = this;
}

void FireBaseHandler::Start() {
  FireBaseCallMethod();
}

void FireBaseHandler::FireBaseCallMethod() {
  engine::Ref<FireBaseHandler> self(this);
  try {
    sdk::ServicesApp::CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
      // The status is copied into the queued function, and self is tested when that function runs,
      // because the component may be destroyed in between.
      services::OnMainThread([self, status] {
        if (self) self->OnDependencies(status);
      });
    });
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void FireBaseHandler::OnDependencies(sdk::DependencyStatus status) {
  // Stored before the test, so a failed check can still be read from the field while
  // firebaseInitialized stays false.
  dependencyStatus = status;
  if (status != sdk::DependencyStatus::Available) {
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       sdk::DependencyStatusName(status));
    return;
  }
  InitializeFirebase();
  sdk::ServicesApp::DefaultInstance();
  engine::Log::Info("In Firebase Check Dependacy ");
}

void FireBaseHandler::InitializeFirebase() {
  engine::Log::Info("Enabling data collection.");
  Analytics::SetAnalyticsCollectionEnabled(true);
  Analytics::SetSessionTimeoutDuration(kSessionTimeout);
  firebaseInitialized = true;
}

void FireBaseHandler::GameStartAnalytics() {
  SendAndLog("game_started", "game_started");
}

void FireBaseHandler::LevelStart(int num) {
  const std::string name = "levelstart_ level_" + std::to_string(num);
  SendAndLog(name, name);
}

void FireBaseHandler::LevelWinAnalytics(int num) {
  const std::string name = "levelwin_ level_" + std::to_string(num);
  SendAndLog(name, name);
}

void FireBaseHandler::LevelFailAnalytics(int num) {
  SendAndLog("levelfail_ level_" + std::to_string(num), "levelfail__level_" + std::to_string(num));
}

void FireBaseHandler::BackToHomeAnalytics(int num) {
  // This event and the two below go to the SDK without a log line.
  Analytics::LogEvent("back_home_ level_" + std::to_string(num));
}

void FireBaseHandler::modeselectionAnalytics(int num) {
  Analytics::LogEvent("mode_slected_ " + std::to_string(num));
}

void FireBaseHandler::Onpausepressed(int num) {
  Analytics::LogEvent("pausepressed_ level_" + std::to_string(num));
}

void FireBaseHandler::AnalyticsEvent(const std::string& mode, int level,
                                     const std::string& _activity) {
  // Mode "Easy", level 3 and activity "win" give the text "Easy_3_win"; the event is sent as
  // "_Easy_3_win" and the log shows it without the leading underscore.
  const std::string text = mode + "_" + std::to_string(level) + "_" + _activity;
  try {
    SendAndLog("_" + text, text);
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
  }
}

void FireBaseHandler::AnalyticsEvent(const std::string& mode, const std::string& _activity) {
  // An exception from the send ends here as a log line, whereas the level events above let it
  // reach their caller.
  try {
    Analytics::LogEvent("_" + mode + "_" + _activity);
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
  }
}
