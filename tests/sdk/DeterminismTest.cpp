/*
 * Plays a busy start-up twice and requires both transcripts to match line for line. StartUpRun
 * resets the engine, starts the ads, consent and push SDKs, and steps frames while SDK events and
 * handler notes go into one vector. Order counts as much as content, so a dependence on thread
 * timing or left-over state shows up as a difference.
 */
#include "SdkFixture.hpp"
#include "sdk/ads/FullScreenAd.hpp"
#include "sdk/ads/MobileAds.hpp"
#include "sdk/ads2/Advertisement.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/consent/ConsentForm.hpp"
#include "sdk/consent/ConsentInformation.hpp"
#include "sdk/push/Messaging.hpp"

namespace {

// A start-up like the game's: every SDK busy at once, handlers on the worker
// thread writing into the same transcript as the SDK events.
std::vector<std::string> StartUpRun() {
  engine::World::Reset();
  engine::DeviceProfile::instance().reset();
  std::vector<std::string> transcript;
  const int listener =
      engine::EventStream::Listen([&](const std::string& channel, const nlohmann::json& f) {
        transcript.push_back(channel + " " + f.dump());
      });
  // No lock guards the transcript: worker handlers append to it while the frame waits for them.
  auto note = [&](std::string s) { transcript.push_back("handler " + s); };

  engine::DeviceProfile::instance().set("ads.interstitial.fill", 0.5);
  engine::DeviceProfile::instance().set("consent.region", "EEA");
  engine::DeviceProfile::instance().set("push.messages",
                                        nlohmann::json::array({{{"id", "m"}, {"afterFrames", 7}}}));

  sdk::ads::MobileAds::Initialize([&](const auto*) {
    // The load callback copies i because it runs after the loop has ended.
    for (int i = 0; i < 3; ++i)
      sdk::ads::InterstitialAd::Load("i" + std::to_string(i), {}, [&, i](auto ad, const auto& e) {
        note("interstitial " + std::to_string(i) + (e ? " " + e->message : " loaded"));
        if (ad) ad->Show();
      });
  });
  sdk::ads2::Advertisement::Initialize("g", true, {[&] { note("ads2 ready"); }, nullptr});
  sdk::consent::ConsentInformation::Update({}, [&](const auto&) {
    sdk::consent::ConsentForm::Load([&](auto form, const auto&) {
      if (form) form->Show([&](const auto&) { note("consent dismissed"); });
    });
  });
  sdk::push::Messaging::MessageReceived([&](const auto& m) { note("push " + m.MessageId); });
  // 900 frames are 15 simulated seconds, with a tick logged at frames 0, 100 and so on up to 800,
  // nine in all.
  for (int frame = 0; frame < 900; ++frame) {
    if (frame % 100 == 0) sdk::analytics::Analytics::LogEvent("tick_" + std::to_string(frame));
    engine::World::current().step(1.0 / 60);
  }
  engine::EventStream::Unlisten(listener);
  return transcript;
}

}  // namespace

TEST_F(SdkTest, TwoIdenticalRunsGiveTheSameTranscript) {
  const auto first = StartUpRun();
  // StartUpRun resets the world and the profile but not the files on disk, so what the first run
  // stored must go before the second.
  std::filesystem::remove_all(folder_);
  const auto second = StartUpRun();
  // Two nearly empty transcripts would also be equal, so a minimum length is required.
  EXPECT_GT(first.size(), 30u);
  EXPECT_EQ(first, second);
}
