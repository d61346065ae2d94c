#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.hpp"

namespace homeday {
namespace {

TEST(Options, MalformedCommandLinesSayWhatIsWrong) {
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
      {{"--stray", "arena", "1"}, "--stray: expected family, got 'arena'"},
      {{"--stray", "family", "7"}, "--stray family: expected a level 0 to 6 or all, got '7'"},
      {{"--stray", "family"}, "--stray family needs a value"},
      {{"--stray", "family", "1", "--autoplay", "family", "1"},
       "--stray runs on its own, without a scenario, bot, arena check or window"},
  };
  for (const auto& [args, message] : cases) {
    try {
      ParseOptions(args);
      ADD_FAILURE() << "accepted: " << message;
    } catch (const OptionError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_EQ(ParseOptions({"--data-dir", "saves"}).dataDir, "saves");
  EXPECT_EQ(ParseOptions({"--slow-motion", "0.25"}).slowMotion, 0.25);
  EXPECT_EQ(ParseOptions({"--headless", "--stray", "family", "all"}).strayLevel, kAllFamilyLevels);
  const Options stray = ParseOptions({"--headless", "--stray", "family", "3", "--seeds", "9"});
  EXPECT_EQ(stray.strayLevel, 3);
  EXPECT_EQ(stray.checkSeeds, 9);
}

}  // namespace
}  // namespace homeday
