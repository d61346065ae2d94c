#include "app/App.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/MediaLibrary.hpp"
#include "app/Modules.hpp"
#include "app/Options.hpp"
#include "app/media/MediaEntry.hpp"
#include "app/runner/Runner.hpp"
#include "app/stray/StrayBot.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/Prefs.hpp"
#include "game/family/FamilyLevels.hpp"
#include "sdk/core/FullScreen.hpp"
#include "sdk/core/ProfileCheck.hpp"

namespace homeday {
namespace {

namespace fs = std::filesystem;
using runner::Transcript;
using runner::TranscriptFormat;

constexpr double kDefaultSeconds = 60;

// The assets a file belongs to: the folder holding its scenes/ or templates/ folder, so a file
// is checked against the templates beside it; any other file against the game's assets.
fs::path AssetsOf(const fs::path& file, const fs::path& fallback) {
  const fs::path folder = fs::absolute(file).parent_path();
  const std::string kind = folder.filename().string();
  return kind == "scenes" || kind == "templates" ? folder.parent_path() : fallback;
}

// Runs other than the windowed game (scenarios, bots, checks, headless play) get a fresh data
// folder of their own unless --data-dir names one, so they never touch a player's progress. The
// folder goes at the end of the run, with the store closed first, unless --keep-data keeps it.
class ScratchDataFolder {
 public:
  ScratchDataFolder(fs::path folder, bool keep) : folder_(std::move(folder)), keep_(keep) {
    engine::SetDataFolder(folder_);
  }
  ~ScratchDataFolder() {
    engine::Prefs::close();
    if (keep_) {
      std::cerr << "homeday: the run's data folder is kept: " << folder_.string() << '\n';
      return;
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

 private:
  fs::path folder_;
  bool keep_;
};

// Set by a run that is not the windowed game, cleared after the game's objects are gone.
std::unique_ptr<ScratchDataFolder> scratchData;

// False (with the reason on stderr) when no temporary folder can be made.
bool UseScratchDataUnlessGiven(const Options& o) {
  if (o.dataDir || scratchData) return true;
  std::error_code error;
  std::string name = (fs::temp_directory_path(error) / "homeday-XXXXXX").string();
  if (error || !mkdtemp(name.data())) {
    std::cerr << "homeday: cannot make a temporary data folder in "
              << fs::temp_directory_path(error).string() << "; give one with --data-dir DIR\n";
    return false;
  }
  scratchData = std::make_unique<ScratchDataFolder>(name, o.keepData);
  return true;
}

int Validate(const Options& o) {
  const fs::path installed = engine::AssetsFolder();
  bool clean = true;
  for (const fs::path file : o.validate) {
    const fs::path assets = AssetsOf(file, installed);
    if (assets != engine::AssetsFolder()) {
      engine::World::Reset();  // templates of other assets are not kept
      engine::SetAssetsFolder(assets);
    }
    for (const auto& p : engine::ValidateFiles({file})) {
      std::cout << p.str() << '\n';
      clean = false;
    }
  }
  return clean ? 0 : 1;
}

// Empty when a window can be opened, else why not.
std::string WhyNoDisplay() {
  if (std::string why = MediaLibrary::WhyNoDisplayNamed(); !why.empty()) return why;
  std::string reason;
  auto* check = MediaLibrary::Find<decltype(homeday_media_why_no_display)>(
      "homeday_media_why_no_display", reason);
  if (check) check(&reason);
  return reason;
}

// Where a GL context can be had, screen captures draw off-screen; the media
// module is loaded for the first capture, not before.
void InstallOffscreenCapture() {
  engine::ScreenCapture::SetFallbackFactory(
      [](std::string& error) -> std::unique_ptr<engine::FrameSource> {
        auto* make = MediaLibrary::Find<decltype(homeday_media_offscreen_source)>(
            "homeday_media_offscreen_source", error);
        std::unique_ptr<engine::FrameSource> source(make ? make(&error) : nullptr);
        if (!source)
          engine::Log::Error("screen capture is unavailable: no GL context could be made: " +
                             error);
        return source;
      });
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

// The family bots play as a player would; what a player does in the menu
// before a level (picking it, the gameplay scene loading) is done here, and
// between two levels of "all" the complete panel's next button is tapped, so
// the real next-level flow carries coins and unlocks from one to the next.
std::optional<std::vector<runner::Line>> FamilyBotLines(int level, bool first) {
  const fs::path bot =
      engine::AssetsFolder() / "bots" / "family" / ("level" + std::to_string(level) + ".scenario");
  std::ifstream in(bot, std::ios::binary);
  if (!in) {
    std::cerr << "homeday: no family bot for level " << level << " (" << bot.string() << ")\n";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string lead = first ? "set static LevelSelectionHandler.Level_No " +
                                       std::to_string(level) + "\nscene GamePlayChnageovu\n"
                                 : std::string("tap NextButton\n");
  std::vector<runner::Line> lines = runner::ParseScript(lead, "autoplay");
  std::vector<runner::Line> played = runner::ParseScript(text.str(), bot.string());
  lines.insert(lines.end(), played.begin(), played.end());
  return lines;
}

int RunFamilyBots(const Options& o, Transcript& transcript, const runner::Capabilities& caps) {
  const bool all = o.autoplayCount == kAllFamilyLevels;
  const int from = all ? 0 : o.autoplayCount;
  const int to = all ? family::kFamilyLevelCount - 1 : o.autoplayCount;
  std::vector<runner::Line> lines;
  try {
    for (int level = from; level <= to; ++level) {
      auto bot = FamilyBotLines(level, level == from);
      if (!bot) return 1;
      lines.insert(lines.end(), bot->begin(), bot->end());
    }
  } catch (const runner::ScriptError& e) {
    std::cerr << "homeday: " << e.what() << '\n';
    return 2;
  }
  return runner::Runner(transcript, caps).run(lines);
}

int RunAutoplay(const Options& o, Transcript& transcript, const runner::Capabilities& caps) {
  if (*o.autoplayMode == "family") return RunFamilyBots(o, transcript, caps);
  if (!caps.arenaBot) {
    std::cerr << "homeday: the arena bot needs the arena, which this build does not have\n";
    return 1;
  }
  runner::Feeds feeds(transcript);
  feeds.countLogLines({});  // the bot asks no log queries: no line is kept
  return caps.arenaBot(runner::StepFrame, o.autoplayCount);
}

int RunHeadless(const Options& o, TranscriptFormat format) {
  if (!UseScratchDataUnlessGiven(o)) return 1;
  InstallOffscreenCapture();
  engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);  // log lines go to the transcript
  Transcript transcript(std::cout, format);
  const runner::Capabilities caps = ModuleCapabilities();
  if (o.scenario) return RunScenarioFile(*o.scenario, transcript, caps);
  if (o.autoplayMode) return RunAutoplay(o, transcript, caps);
  return RunPlain(o, transcript, caps);
}

// The arena's solvability table on standard output; errors of the layouts
// it builds go to standard error, the generator's other log lines nowhere.
int RunArenaCheck(const Options& o) {
  if (!UseScratchDataUnlessGiven(o)) return 1;
  const runner::Capabilities caps = ModuleCapabilities();
  if (!caps.arenaCheck) {
    std::cerr << "homeday: the arena check needs the arena, which this build does not have\n";
    return 1;
  }
  engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);
  engine::ScopedLogSink errors([](engine::LogLevel level, const std::string& message) {
    if (level == engine::LogLevel::Error) std::cerr << "homeday: " << message << '\n';
  });
  return caps.arenaCheck(o.arenaCheck->first, o.arenaCheck->second, o.checkSeeds, std::cout);
}

// The stray bot's table on standard output and the game's errors on
// standard error. Like every tool run it plays on a scratch store unless
// --data-dir names one, so its hundreds of completions pay nobody's coins.
int RunStrayBot(const Options& o) {
  if (!UseScratchDataUnlessGiven(o)) return 1;
  engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);
  engine::ScopedLogSink errors([](engine::LogLevel level, const std::string& message) {
    if (level == engine::LogLevel::Error) std::cerr << "homeday: " << message << '\n';
  });
  const int level = *o.strayLevel == kAllFamilyLevels ? -1 : *o.strayLevel;
  return stray::RunStray(level, o.checkSeeds, ModuleCapabilities(), std::cout);
}

// Loads the start scene once the window and sound are up. A start scene that
// cannot be loaded ends the run.
int RunWindowedGame(const Options& o, bool& opened) {
  WindowedOptions w;
  w.width = o.width;
  w.height = o.height;
  w.fullscreen = o.fullscreen;
  w.stats = o.stats;
  w.slowMotion = o.slowMotion;
  if (o.frames) w.frames = *o.frames;
  if (o.seconds) w.frames = runner::FramesFor(*o.seconds);  // at the 60 fps default
  bool started = false;
  w.start = [&] {
    opened = true;
    sdk::FullScreen::SetAutoClose(false);  // a player closes full-screen ads in a window
    try {
      engine::SceneManager::get().LoadSceneNow(engine::SceneManager::get().buildList().front());
      started = true;
    } catch (const engine::LoadError& e) {
      for (const auto& p : e.problems()) std::cerr << "homeday: " << p.str() << '\n';
      engine::Application::Quit();
    }
  };
  std::string error;
  auto* run =
      MediaLibrary::Find<decltype(homeday_media_run_windowed)>("homeday_media_run_windowed", error);
  if (!run) {
    engine::Log::Error("cannot open the game window: " + error);
    return 1;
  }
  const int status = run(&w);
  return status == 0 && !started ? 1 : status;
}

TranscriptFormat Readable(const Options& o) {
  return o.verbose ? TranscriptFormat::HumanVerbose : TranscriptFormat::Human;
}

// Scenarios and bots run on the simulated clock, so they are headless runs;
// the game runs in a window where one can be opened, else headless with the
// readable transcript.
int Run(const Options& o) {
  if (!LoadBuildList()) return 1;
  if (o.arenaCheck) return RunArenaCheck(o);
  if (o.strayLevel) return RunStrayBot(o);
  const bool windowed = !o.headless && !o.scenario && !o.autoplayMode;
  if (!windowed) return RunHeadless(o, o.transcript ? Readable(o) : TranscriptFormat::JsonLines);
  if (engine::SceneManager::get().buildList().empty()) {
    std::cerr << "homeday: no start scene: the build list (scenes/build.json) is empty\n";
    return 1;
  }
  std::string whyNot = WhyNoDisplay();
  if (whyNot.empty()) {
    bool opened = false;
    const int status = RunWindowedGame(o, opened);
    if (opened) return status;
    whyNot = "the game window could not be opened (see the log above)";
  }
  std::cerr << "homeday: " << whyNot << "; running headless instead\n";
  return RunHeadless(o, Readable(o));
}

// The store opens on first use, after the error reporter is in place, so a
// store that cannot be read is reported through the log.
bool Prepare(const Options& o) {
  if (o.assets) engine::SetAssetsFolder(*o.assets);
  if (o.media) MediaLibrary::SetModuleFile(*o.media);
  engine::Random::Seed(o.seed);
  engine::Prefs::setErrorReporter([](const std::string& message) { engine::Log::Error(message); });
  if (o.dataDir) engine::SetDataFolder(*o.dataDir);
  if (!o.profile) return true;
  try {
    engine::DeviceProfile::instance().loadFile(*o.profile);
  } catch (const engine::ProfileError& e) {
    std::cerr << "homeday: " << e.what() << '\n';
    return false;
  }
  const std::vector<std::string> problems = sdk::CheckProfile();
  for (const std::string& problem : problems) std::cerr << "homeday: " << problem << '\n';
  return problems.empty();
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
  if (!Prepare(o)) return 2;
  RegisterModuleComponents(engine::ComponentRegistry::instance());
  if (extraComponents) extraComponents(engine::ComponentRegistry::instance());
  if (!o.validate.empty()) return Validate(o);
  const int status = Run(o);
  // The game's objects go before the process-wide tables they use, and before their data.
  engine::World::Reset();
  scratchData.reset();
  return status;
}

}  // namespace homeday
