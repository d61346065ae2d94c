/*
 * Exercises topic subscription, timed message delivery, the device token and errors in a malformed
 * message list. Subscribe steps frames until its result is in, while messages reach the registered
 * handler as frames pass. Delivery depends on frame count, subscription and network together, so
 * the frames stepped inside Subscribe count towards the timing too.
 */
#include "SdkFixture.hpp"
#include "engine/core/Log.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/push/Messaging.hpp"

using namespace sdk::push;

namespace {

class PushTest : public SdkTest {
 protected:
  std::optional<std::string> Subscribe(const std::string& topic) {
    // Starts as an error so that a callback that never ran reads as a failure; an empty value
    // means success.
    std::optional<std::string> error = "not called";
    Messaging::SubscribeAsync(topic, [&](const std::optional<std::string>& e) { error = e; });
    Frames(5);
    return error;
  }
};

}  // namespace

TEST_F(PushTest, TopicNamesAreChecked) {
  struct Case {
    std::string topic;
    bool ok;
  };
  // The second case shows that a "/topics/" prefix and the marks - _ . ~ % are accepted. The last
  // uses only an allowed letter, so its 901 characters are refused for length alone.
  for (const Case& c : {Case{"news", true}, Case{"/topics/news-1_a.b~c%d", true}, Case{"", false},
                        Case{"two words", false}, Case{std::string(901, 'a'), false}})
    EXPECT_EQ(!Subscribe(c.topic).has_value(), c.ok) << "\"" << c.topic << "\"";
  Set("network", false);
  EXPECT_EQ(Subscribe("news"), "no network connection");
}

TEST_F(PushTest, MessagesArriveWhenDueSubscribedAndOnline) {
  Set("push.messages",
      nlohmann::json::array({
          {{"id", "direct"}, {"afterFrames", 10}, {"title", "Hi"}, {"data", {{"k", "v"}}}},
          {{"id", "news"}, {"topic", "news"}},
          {{"id", "sports"}, {"topic", "sports"}},
      }));
  std::vector<std::string> got;
  bool onWorker = true;
  Messaging::MessageReceived([&](const Message& m) {
    onWorker = onWorker && sdk::Dispatcher::OnWorkerThread();
    got.push_back(m.MessageId + " from " + m.From);
  });
  // This steps five frames, and the news message comes on the sixth.
  Subscribe("news");
  EXPECT_TRUE(got.empty());
  Frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"news from /topics/news"}));
  Set("network", false);
  // "direct" falls due at frame 10, during these offline frames 7 to 16. It is held, not dropped,
  // and arrives in the first frame back online. "sports" stays out because its topic was not
  // subscribed to.
  Frames(10);
  EXPECT_EQ(got.size(), 1u);
  Set("network", true);
  Frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"news from /topics/news", "direct from homeday"}));
  EXPECT_TRUE(onWorker);

  // A new list at run time: new ids are sent, ones already sent are not.
  Set("push.messages", nlohmann::json::array({{{"id", "direct"}}, {{"id", "later"}}}));
  Frames(1);
  EXPECT_EQ(got.back(), "later from homeday");
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(PushTest, TheTokenReachesHandlersButNeverTheTranscript) {
  std::string token;
  Messaging::TokenReceived([&](const std::string& t) { token = t; });
  Frames(5);
  ASSERT_FALSE(token.empty());
  // The whole event is searched, so a token under any channel or field would be found.
  for (const auto& e : events) EXPECT_EQ(e.dump().find(token), std::string::npos) << e.dump();
}

TEST_F(PushTest, ABrokenMessageListNamesTheEntry) {
  std::vector<std::string> errors;
  engine::ScopedLogSink sink([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  Messaging::MessageReceived([](const Message&) {});
  Set("push.messages", nlohmann::json::array({{{"id", "ok"}}, {{"afterFrames", "soon"}}}));
  // No frame is stepped first, so the list is checked as soon as it is set. Entries count from 0,
  // which makes [1] the second one.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"push.messages\"[1].afterFrames"), std::string::npos) << errors[0];
}
