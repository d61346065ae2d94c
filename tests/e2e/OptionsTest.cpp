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
}

}  // namespace
}  // namespace homeday
