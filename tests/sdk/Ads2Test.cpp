/*
 * Drives the placement ads through initialising, loading and showing, and checks the banner and
 * the stored metadata. The fixture's listeners turn every callback into a line of text in one
 * shared list, so a test can compare both the content and the order of the notifications. Calls
 * only start the work: results arrive while frames are stepped, so each wait must be longer than
 * the simulated delay. Settings in the device profile choose durations, fill and failures, and
 * must be made before the call they affect.
 */
#include "SdkFixture.hpp"
#include "sdk/ads2/Advertisement.hpp"
#include "sdk/core/Dispatcher.hpp"

using namespace sdk::ads2;

namespace {

class Ads2Test : public SdkTest {
 protected:
  std::vector<std::string> seen;
  bool allOnWorker = true;

  void Note(std::string what) {
    // One callback off the worker thread turns the flag false for the rest of the test.
    allOnWorker = allOnWorker && sdk::Dispatcher::OnWorkerThread();
    seen.push_back(std::move(what));
  }
  // The listeners hold a pointer to the fixture, so they must not be called after the test has
  // ended.
  InitializationListener InitListener() {
    return {[this] { Note("initialized"); },
            [this](InitializationError e, const std::string& m) {
              Note(std::string("initFailed ") + ErrorName(e) + " " + m);
            }};
  }
  LoadListener Loads() {
    return {[this](const std::string& p) { Note("loaded " + p); },
            [this](const std::string& p, LoadError e, const std::string&) {
              // The message is left out, so the tests depend on the kind of error and not on its
              // wording.
              Note("loadFailed " + p + " " + ErrorName(e));
            }};
  }
  // The callbacks go by position: failure, start, click, completion. Start and click have the same
  // signature, so swapping them would still compile.
  ShowListener Shows() {
    return {[this](const std::string& p, ShowError e, const std::string&) {
              Note("showFailed " + p + " " + ErrorName(e));
            },
            [this](const std::string& p) { Note("start " + p); },
            [this](const std::string& p) { Note("click " + p); },
            [this](const std::string& p, ShowCompletionState s) {
              Note("complete " + p + " " + StateName(s));
            }};
  }
  void Initialize(const std::string& gameId = "1234") {
    Advertisement::Initialize(gameId, true, InitListener());
    // Ten frames let the initialisation finish, so callers can load straight away.
    Frames(10);
  }
};

}  // namespace

TEST_F(Ads2Test, InitialiseLoadAndShowAPlacementToItsEnd) {
  Set("ads2.Rewarded_Android.durationSeconds", 1.0);
  Initialize();
  EXPECT_TRUE(Advertisement::isInitialized());
  Advertisement::Load("Rewarded_Android", Loads());
  Frames(20);
  Advertisement::Show("Rewarded_Android", Shows());
  // One frame opens the ad and 60 more make up its one second.
  Frames(61);
  EXPECT_EQ(seen, (std::vector<std::string>{"initialized", "loaded Rewarded_Android",
                                            "start Rewarded_Android",
                                            "complete Rewarded_Android COMPLETED"}));
  EXPECT_TRUE(allOnWorker);
  // Shown content is used up.
  Advertisement::Show("Rewarded_Android", Shows());
  Frames(1);
  EXPECT_EQ(seen.back(), "showFailed Rewarded_Android NOT_READY");
}

TEST_F(Ads2Test, AShowClosedBeforeItsEndCompletesAsSkipped) {
  Initialize();
  Advertisement::Load("Android_Interstitial", Loads());
  Frames(20);
  Advertisement::Show("Android_Interstitial", Shows());
  // Two frames let the ad start but leave it far from its end, so closing it counts as a skip.
  Frames(2);
  engine::Overlays::current().PressTopmost("Close");
  Frames(1);
  EXPECT_EQ(seen.back(), "complete Android_Interstitial SKIPPED");
}

TEST_F(Ads2Test, FailuresUseTheNetworksErrorKinds) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string gameId;
    std::string expected;  // the last notification
  };
  const std::vector<Case> cases = {
      {"init fails", [] { Set("ads2.init.fail", true); }, "1234", "loadFailed P INITIALIZE_FAILED"},
      {"empty game id", [] {}, "", "loadFailed P INITIALIZE_FAILED"},
      {"no fill", [] { Set("ads2.P.fill", 0); }, "1234", "loadFailed P NO_FILL"},
  };
  for (const auto& c : cases) {
    // Both resets come before setUp, so each case starts uninitialised and without the profile
    // settings of the case before it.
    engine::World::Reset();
    engine::DeviceProfile::instance().reset();
    seen.clear();
    c.setUp();
    Initialize(c.gameId);
    Advertisement::Load("P", Loads());
    Frames(20);
    // The initialisation answers first and the load last. The first two cases end alike because
    // both leave the ads uninitialised.
    EXPECT_EQ(seen.back(), c.expected) << c.name;
  }
  // The list is cleared for each case, so this looks at the last one, "no fill", where the
  // initialisation succeeds and only the load fails.
  EXPECT_EQ(seen.front(), "initialized");
  engine::World::Reset();
  seen.clear();
  Initialize("");
  EXPECT_EQ(seen, (std::vector<std::string>{"initFailed INVALID_ARGUMENT the game id is empty"}));
  Advertisement::Show("P", Shows());
  Frames(1);
  // Nothing was loaded either, yet the answer is not NOT_READY: the missing initialisation takes
  // precedence.
  EXPECT_EQ(seen.back(), "showFailed P NOT_INITIALIZED");
}

TEST_F(Ads2Test, MetaDataAndBannerAreKept) {
  MetaData gdpr("gdpr");
  gdpr.Set("consent", "false");
  Advertisement::SetMetaData(gdpr);
  // Metadata is kept by category, can be submitted before initialising, and reads as an empty map
  // for a category never set.
  EXPECT_EQ(Advertisement::SubmittedMetaData("gdpr"),
            (std::map<std::string, std::string>{{"consent", "false"}}));
  EXPECT_TRUE(Advertisement::SubmittedMetaData("privacy").empty());

  Initialize();
  Advertisement::Banner::SetPosition(BannerPosition::BottomCenter);
  Advertisement::Banner::Show("Banner_Android");
  // The first Show has to load the banner, so it is not visible until frames have passed.
  EXPECT_FALSE(Advertisement::Banner::isVisible());
  Frames(20);
  EXPECT_TRUE(Advertisement::Banner::isVisible());
  // On screen it is a non-blocking overlay at the bottom centre.
  auto shown = engine::Overlays::current().shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].second.banner);
  // The anchor is a fraction of the screen: 0.5 is halfway across and 0 is the bottom edge.
  EXPECT_EQ(shown[0].second.anchor, engine::Vec2(0.5f, 0));
  Advertisement::Banner::Hide();
  EXPECT_FALSE(Advertisement::Banner::isVisible());
  EXPECT_TRUE(engine::Overlays::current().shown().empty());
  Advertisement::Banner::Show("Banner_Android");  // kept: no new load
  // No frame is stepped between Show and this check, so the banner must come back at once.
  EXPECT_TRUE(Advertisement::Banner::isVisible());
  EXPECT_EQ(engine::Overlays::current().shown().size(), 1u);
}
