// The `log` query's counts: lines logged while the run is set up count too, a line counts once
// however often it holds the text, and texts no query names are not counted at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/runner/Feeds.hpp"
#include "engine/core/World.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday::runner {
namespace {

TEST(Feeds, LogQueriesCountLinesAsTheyArrive) {
  const auto data =
      std::filesystem::temp_directory_path() / ("homeday-feeds-" + std::to_string(getpid()));
  engine::World::Reset();
  engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);
  engine::Prefs::open(data);
  std::ostringstream out;
  Transcript transcript(out, TranscriptFormat::JsonLines);
  {
    Feeds feeds(transcript);
    engine::Log::Info("set-up: coin");
    feeds.countLogLines({"coin", "absent"});
    engine::Log::Info("coin, coin");
    engine::Log::Error("no match");
    engine::Log::Warning("a coin");
    EXPECT_EQ(feeds.logLinesContaining("coin"), 3);
    EXPECT_EQ(feeds.logLinesContaining("absent"), 0);
    EXPECT_THROW(feeds.logLinesContaining("never named"), std::logic_error);
  }
  EXPECT_NE(out.str().find("no match"), std::string::npos) << "every line is on the transcript";
  engine::Prefs::close();
  engine::World::Reset();
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace homeday::runner
