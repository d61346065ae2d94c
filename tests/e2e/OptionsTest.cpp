/*
 * Checks the command line from two sides: in process, by handing argument lists to ParseOptions,
 * and from outside, by running a copy of the built program. The first test compares the text of
 * each OptionError with a table, then reads back the fields of a few accepted lines. The second
 * goes through ScreenshotOfACopy, which sets up a temporary folder, runs the copy through a shell
 * and returns everything it printed. That test searches the returned text for one expected
 * message, so it depends on the exact wording.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.hpp"

namespace homeday {
namespace {

TEST(Options, MalformedCommandLinesSayWhatIsWrong) {
  // Each case pairs the arguments, without a program name, with the complete message expected; a
  // reworded message in the parser has to be changed here too.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      // An empty folder name must not quietly fall back to the home folder's data.
      {{"--data-dir", ""}, "--data-dir needs a folder, got an empty name"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--seed", "x"}, "--seed: 'x' is not a number"},
      {{"--frames", "10", "--seconds", "1"}, "--frames and --seconds exclude each other"},
      {{"--validate"}, "--validate needs at least one file"},
      {{"--keep-data", "--data-dir", "d"},
       "--keep-data keeps a run's temporary data folder; a --data-dir is always kept"},
      {{"--slow-motion", "0"}, "--slow-motion: expected a factor above 0 and at most 1"},
      {{"--slow-motion", "2"}, "--slow-motion: expected a factor above 0 and at most 1"},
      {{"--slow-motion", "0.5", "--headless"},
       "--window, --fullscreen, --stats and --slow-motion are for the windowed game, and "
       "--headless, --scenario and --autoplay runs have no window"},
      // Numbers are bounded as in scenario scripts: none of these may run 0 frames or for ever.
      {{"--seconds", "1e300"}, "--seconds: expected a number of seconds from 0 to 86400 (one day)"},
      {{"--seconds", "1e17"}, "--seconds: expected a number of seconds from 0 to 86400 (one day)"},
      {{"--frames", "9223372036854775807"}, "--frames: expected a number from 0 to 10000000"},
      {{"--arena-check", "2147483647", "2147483647"},
       "--arena-check: expected levels FROM TO with 1 <= FROM <= TO <= 1000000"},
      {{"--arena-check", "1", "2", "--seeds", "2147483647"},
       "--seeds: expected a number from 1 to 10000"},
      {{"--autoplay", "arena", "2147483647"},
       "--autoplay arena: expected a number from 0 to 1000000, got '2147483647'"},
      {{"--stray", "arena", "1"}, "--stray: expected family, got 'arena'"},
      {{"--stray", "family", "7"}, "--stray family: expected a level 0 to 6 or all, got '7'"},
      {{"--stray", "family"}, "--stray family needs a value"},
      {{"--stray", "family", "1", "--autoplay", "family", "1"},
       "--stray runs on its own, without a scenario, bot, arena check or window"},
  };
  for (const auto& [args, message] : cases) {
    // Returning normally is the failure here: ADD_FAILURE is reached only when ParseOptions did
    // not throw, and the loop then goes on to the next case.
    try {
      ParseOptions(args);
      ADD_FAILURE() << "accepted: " << message;
    } catch (const OptionError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_EQ(ParseOptions({"--data-dir", "saves"}).dataDir, "saves");
  // 0.25 has an exact binary form, so comparing with plain equality is sound.
  EXPECT_EQ(ParseOptions({"--slow-motion", "0.25"}).slowMotion, 0.25);
  EXPECT_EQ(ParseOptions({"--headless", "--stray", "family", "all"}).strayLevel, kAllFamilyLevels);
  const Options stray = ParseOptions({"--headless", "--stray", "family", "3", "--seeds", "9"});
  EXPECT_EQ(stray.strayLevel, 3);
  EXPECT_EQ(stray.checkSeeds, 9);
}

}  // namespace
}  // namespace homeday

namespace {

// What a copy of the program prints for a screenshot, run in a folder of its own.
std::string ScreenshotOfACopy(const std::string& extraOptions) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at once apart; calls within one process share the
  // name, hence the removal both before and after the run.
  const fs::path folder = fs::temp_directory_path() / ("homeday-copy-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(HOMEDAY_EXE, folder / "homeday");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // script before the program reads it.
  std::ofstream(folder / "shot.scenario") << "scene MainMenu\nscreenshot shot.png\n";
  // The closing 2>&1 joins stderr to the pipe, so error messages are returned along with normal
  // output.
  const std::string command = "SDL_VIDEODRIVER=offscreen " + (folder / "homeday").string() +
                              " --headless --assets " + HOMEDAY_ASSETS + " --data-dir " +
                              (folder / "data").string() + " " + extraOptions + " --scenario " +
                              (folder / "shot.scenario").string() + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // Waits for the command to end, so the folder is not removed under a running program.
    pclose(pipe);
  }
  fs::remove_all(folder);
  return out;
}

}  // namespace

// A copied program without its media module says so; it never loads the build folder's.
TEST(Options, TheMediaModuleIsFoundNextToTheProgramOrGivenByName) {
  EXPECT_NE(ScreenshotOfACopy("").find("the media module libhomeday_media.so is not next to the "
                                       "program"),
            std::string::npos);
  const std::string given = ScreenshotOfACopy(std::string("--media ") + HOMEDAY_MEDIA);
  EXPECT_NE(given.find("\"event\":\"screenshot\",\"file\":\"shot.png\""), std::string::npos)
      << given;
}
