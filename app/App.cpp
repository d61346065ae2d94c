#include "app/App.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Modules.hpp"
#include "app/Options.hpp"
#include "app/runner/Runner.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday {
namespace {

namespace fs = std::filesystem;
using runner::Transcript;
using runner::TranscriptFormat;

constexpr double kDefaultSeconds = 60;

int Validate(const Options& o) {
  std::vector<fs::path> files(o.validate.begin(), o.validate.end());
  const auto problems = engine::ValidateFiles(files);
  for (const auto& p : problems) std::cout << p.str() << '\n';
  return problems.empty() ? 0 : 1;
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

// The build list is optional for scenarios that load their scenes by name;
// a build list that exists but is broken is an error.
bool LoadBuildList() {
  if (!fs::exists(engine::AssetsFolder() / "scenes" / "build.json")) return true;
  try {
    engine::SceneManager::get().loadBuildList();
    return true;
  } catch (const engine::LoadError& e) {
    for (const auto& p : e.problems()) std::cerr << "homeday: " << p.str() << '\n';
    return false;
  }
}

// Exit status 2 when the script cannot be read or parsed.
int RunScenarioFile(const fs::path& file, Transcript& transcript,
                    const runner::Capabilities& caps) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "homeday: cannot read scenario " << file.string() << '\n';
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<runner::Line> lines;
  try {
    lines = runner::ParseScript(text.str(), file.string());
  } catch (const runner::ScriptError& e) {
    std::cerr << "homeday: " << e.what() << '\n';
    return 2;
  }
  return runner::Runner(transcript, caps).run(lines);
}

int RunPlain(const Options& o, Transcript& transcript, const runner::Capabilities& caps) {
  runner::Line line;
  line.kind = runner::Line::Kind::Frames;
  line.frames = o.frames ? *o.frames : runner::FramesFor(o.seconds.value_or(kDefaultSeconds));
  return runner::Runner(transcript, caps).run({line});
}

int RunAutoplay(const Options& o, Transcript& transcript, const runner::Capabilities& caps) {
  if (*o.autoplayMode == "family") {
    const fs::path bot = engine::AssetsFolder() / "bots" / "family" /
                         ("level" + std::to_string(o.autoplayCount) + ".scenario");
    if (!fs::exists(bot)) {
      std::cerr << "homeday: no family bot for level " << o.autoplayCount << " (" << bot.string()
                << ")\n";
      return 1;
    }
    return RunScenarioFile(bot, transcript, caps);
  }
  if (!caps.arenaBot) {
    std::cerr << "homeday: the arena bot needs the arena, which this build does not have\n";
    return 1;
  }
  runner::Feeds feeds(transcript);
  return caps.arenaBot(runner::StepFrame, o.autoplayCount);
}

int RunHeadless(const Options& o) {
  runner::Capabilities caps;
  InstallModuleCapabilities(caps);
  if (o.profile && !LoadDeviceProfile(*o.profile)) {
    std::cerr << "homeday: --profile needs the platform module, which this build does not have\n";
    return 1;
  }
  if (!LoadBuildList()) return 1;
  engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);  // log lines go to the transcript
  Transcript transcript(std::cout,
                        o.transcript ? TranscriptFormat::Human : TranscriptFormat::JsonLines);
  if (o.scenario) return RunScenarioFile(*o.scenario, transcript, caps);
  if (o.autoplayMode) return RunAutoplay(o, transcript, caps);
  return RunPlain(o, transcript, caps);
}

void Prepare(const Options& o) {
  if (o.assets) engine::SetAssetsFolder(*o.assets);
  engine::Random::Seed(o.seed);
  if (o.dataDir) {
    engine::SetDataFolder(*o.dataDir);
    engine::Prefs::open(*o.dataDir);
  }
  engine::Prefs::setErrorReporter([](const std::string& message) { engine::Log::Error(message); });
}

}  // namespace

int RunApp(int argc, char** argv,
           const std::function<void(engine::ComponentRegistry&)>& extraComponents) {
  Options o;
  try {
    o = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const OptionError& e) {
    std::cerr << "homeday: " << e.what() << '\n' << Usage();
    return 2;
  }
  if (o.help) {
    std::cout << Usage();
    return 0;
  }
  Prepare(o);
  RegisterModuleComponents(engine::ComponentRegistry::instance());
  if (extraComponents) extraComponents(engine::ComponentRegistry::instance());
  if (!o.validate.empty()) return Validate(o);
  const bool headless = o.headless || (!o.window && !HasDisplay());
  if (headless) {
    const int status = RunHeadless(o);
    // The game's objects go before the process-wide tables they use.
    engine::World::Reset();
    return status;
  }
  std::cerr << "homeday: the windowed build is not available yet; run with --headless\n";
  return 1;
}

}  // namespace homeday
