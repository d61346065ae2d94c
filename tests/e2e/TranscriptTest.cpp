// The readable transcript tells the run's story and leaves the SDK stand-ins' chatter and the
// log's info lines to --verbose; the JSON lines keep every event.
#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/Transcript.hpp"
#include "engine/core/World.hpp"

namespace homeday::runner {
namespace {

void WriteRun(Transcript& t) {
  t.write("log", {{"level", "info"}, {"message", "Eat"}});
  t.write("ad", {{"data", {{"call", "load"}, {"network", "primary"}}}});
  t.write("analytics", {{"data", {{"call", "logEvent"}}}});
  t.write("story", {{"data", {{"objective", "Please feed your Cat."}}}});
  t.write("story", {{"data", {{"task", "PetFoodTrigger"}}}});
  t.write("pref", {{"key", "Coins"}, {"type", "int"}, {"value", 504}});
  t.write("story", {{"data", {{"level", 0}, {"outcome", "won"}}}});
  t.write("log", {{"level", "warning"}, {"message", "no sound device"}});
}

// The readable lines without their frame and time stamps.
std::vector<std::string> Lines(TranscriptFormat format) {
  std::ostringstream out;
  Transcript t(out, format);
  WriteRun(t);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);)
    lines.push_back(format == TranscriptFormat::JsonLines ? line : line.substr(19));
  return lines;
}

TEST(Transcript, TheReadableViewTellsTheStory) {
  engine::World::Reset();
  EXPECT_EQ(
      Lines(TranscriptFormat::Human),
      (std::vector<std::string>{"objective: Please feed your Cat.", "task done: PetFoodTrigger",
                                "store Coins = 504", "level 1 won", "warning: no sound device"}));
  const auto verbose = Lines(TranscriptFormat::HumanVerbose);
  ASSERT_EQ(verbose.size(), 8u);
  EXPECT_EQ(verbose[0], "info: Eat");
  EXPECT_EQ(verbose[1], "ad call=load, network=primary");
  EXPECT_EQ(Lines(TranscriptFormat::JsonLines).size(), 8u);
}

}  // namespace
}  // namespace homeday::runner
