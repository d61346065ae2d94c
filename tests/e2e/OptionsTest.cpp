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
