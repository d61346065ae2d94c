/*
 * Checks the analytics event queue through the static Analytics calls and, for its size limits,
 * through an EventQueue built directly. Events logged in a test are read back with their name,
 * parameters, frame and sent flag. The fixture supplies the frame stepping, the network switch and
 * the folder that holds the queue file. That file is what carries events across a world reset.
 */
#include <fstream>

#include "SdkFixture.hpp"
#include "engine/core/Log.hpp"
#include "sdk/analytics/Analytics.hpp"

using namespace sdk::analytics;

namespace {

std::vector<std::string> QueuedNames() {
  std::vector<std::string> names;
  for (const auto& e : Analytics::QueuedEvents()) names.push_back(e.name);
  return names;
}

}  // namespace

TEST_F(SdkTest, EventsAreQueuedExactlyAsNamedWithTheirParameters) {
  Frames(2);
  Analytics::LogEvent("levelstart_ level_0");
  Analytics::LogEvent("x'); DROP TABLE events; --");
  Analytics::LogEvent("coins", {{"amount", 500}, {"source", "reward"}, {"ratio", 0.5}});
  const auto queued = Analytics::QueuedEvents();
  ASSERT_EQ(queued.size(), 3u);
  EXPECT_EQ(queued[0].name, "levelstart_ level_0");
  // The event carries the frame it was logged in, so the two frames stepped above give 2.
  EXPECT_EQ(queued[0].frame, 2);
  EXPECT_EQ(queued[1].name, "x'); DROP TABLE events; --");
  EXPECT_EQ(queued[2].parameters,
            (nlohmann::json{{"amount", 500}, {"source", "reward"}, {"ratio", 0.5}}));
  EXPECT_EQ(Analytics::QueueFile(), folder_ / EventQueue::kFileName);
}

TEST_F(SdkTest, CollectionOffDropsEventsAndEmptyNamesAreRefused) {
  std::vector<std::string> errors;
  engine::ScopedLogSink sink([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  Analytics::SetAnalyticsCollectionEnabled(false);
  Analytics::LogEvent("dropped");
  Analytics::SetAnalyticsCollectionEnabled(true);
  Analytics::LogEvent("");
  Analytics::LogEvent("kept");
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"kept"}));
  // Three calls log just one error, so a refused name is reported while an event dropped with
  // collection off stays silent.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SdkTest, QueuedEventsAreSentOnlyWithANetwork) {
  Set("network", false);
  Analytics::LogEvent("game_started");
  // Sending happens as frames advance, so without these steps the check below would pass even if
  // the network were ignored.
  Frames(3);
  EXPECT_FALSE(Analytics::QueuedEvents()[0].sent);
  Set("network", true);
  Frames(1);
  EXPECT_TRUE(Analytics::QueuedEvents()[0].sent);
}

// The queue stays small: sent events are forgotten but for the last few, and a game that never
// gets online keeps only its newest waiting ones.
TEST_F(SdkTest, TheQueueKeepsOnlyTheNewestSentAndWaitingEvents) {
  // At most 3 sent and 5 waiting events are kept: of e0 to e7, the oldest three go.
  EventQueue queue(folder_ / "bounded", 3, 5);
  for (int i = 0; i < 8; ++i) queue.append(i, "e" + std::to_string(i), nlohmann::json::object());
  std::vector<std::string> names;
  for (const auto& e : queue.all()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"e3", "e4", "e5", "e6", "e7"}));
  EXPECT_EQ(queue.markSent(), 5);
  queue.append(8, "e8", nlohmann::json::object());
  names.clear();
  for (const auto& e : queue.all()) names.push_back(e.name + (e.sent ? "+" : ""));
  // The two limits count separately: e3 and e4 fall out as the oldest sent, while e8 waits alone.
  EXPECT_EQ(names, (std::vector<std::string>{"e5+", "e6+", "e7+", "e8"}));
}

TEST_F(SdkTest, TheQueueOutlivesARestartAndABrokenFileIsMovedAside) {
  Analytics::LogEvent("before restart");
  engine::World::Reset();
  Analytics::LogEvent("after restart");
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"before restart", "after restart"}));

  engine::World::Reset();
  const auto file = folder_ / EventQueue::kFileName;
  std::filesystem::remove(file);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next event is logged.
  std::ofstream(file) << "this is not a database, just text that is long enough to matter......"
                         "................................................................";
  Analytics::LogEvent("fresh");
  EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"fresh"}));
  auto aside = file;
  // Appends to the file name itself, where / would add a path component.
  aside += ".corrupt-1";
  EXPECT_TRUE(std::filesystem::exists(aside));
}
