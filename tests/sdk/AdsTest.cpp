/*
 * Drives the ad classes on simulated frames, with the device profile deciding how each load and
 * show turns out. A test sets profile keys, starts a load, and steps enough frames for its latency
 * to pass before it looks at the callback's result. Shown ads and banners appear as entries in the
 * engine's overlays, where the tests count them and press their buttons. Event handlers write into
 * local lists, so the order of events can be compared as a whole. Profile keys must be set before
 * the step they are meant to influence.
 */
#include <thread>

#include "SdkFixture.hpp"
#include "engine/input/Screen.hpp"
#include "sdk/ads/AppStateEventNotifier.hpp"
#include "sdk/ads/BannerView.hpp"
#include "sdk/ads/FullScreenAd.hpp"
#include "sdk/ads/MobileAds.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/FullScreen.hpp"

using namespace sdk::ads;

namespace {

// Adds a one-call interstitial load and an event recorder to the SDK fixture.
class AdsTest : public SdkTest {
 protected:
  // What the load callback delivered: an ad or an error, the frame it came on, and whether it ran
  // on the worker thread. A `frame` of -1 means that the callback has not run.
  struct Loaded {
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    long long frame = -1;
    bool onWorker = false;
  };

  // `frames` must cover the load's latency: the callback writes into the local `result` by
  // reference, so it has to run before this returns.
  Loaded LoadInterstitial(const std::string& unit = "unit-i", int frames = 30) {
    Loaded result;
    InterstitialAd::Load(unit, AdRequest().AddKeyword("zerv-admob-sample"),
                         [&](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& e) {
                           result = {ad, e, engine::World::current().time().frameCount,
                                     sdk::Dispatcher::OnWorkerThread()};
                         });
    Frames(frames);
    return result;
  }

  // Attaches recorders for every event of `ad` into `seen`.
  static void Record(FullScreenAd& ad, std::vector<std::string>& seen) {
    // The handlers keep a reference to `seen`, so the list must live as long as the ad can still
    // raise events.
    ad.OnAdFullScreenContentOpened.add([&] { seen.push_back("opened"); });
    ad.OnAdImpressionRecorded.add([&] { seen.push_back("impression"); });
    ad.OnAdPaid.add([&](const AdValue& v) {
      seen.push_back("paid " + std::to_string(v.Value) + " " + v.CurrencyCode);
    });
    ad.OnAdClicked.add([&] { seen.push_back("clicked"); });
    ad.OnAdFullScreenContentClosed.add([&] { seen.push_back("closed"); });
    ad.OnAdFullScreenContentFailed.add(
        [&](const AdError& e) { seen.push_back("failed " + std::to_string(e.code)); });
  }
};

}  // namespace

TEST_F(AdsTest, LoadCompletesAfterItsLatencyOnTheWorkerOrTheMainThread) {
  Set("ads.interstitial.latencyFrames", 12);
  auto worker = LoadInterstitial();
  ASSERT_TRUE(worker.ad);
  EXPECT_FALSE(worker.error);
  // The count starts at 0 in a fresh world, so a latency of 12 ends on frame 12.
  EXPECT_EQ(worker.frame, 12);
  EXPECT_TRUE(worker.onWorker);
  EXPECT_TRUE(worker.ad->CanShowAd());
  EXPECT_NE(worker.ad->GetResponseInfo().ToString().find("unit-i"), std::string::npos);

  MobileAds::SetRaiseAdEventsOnMainThread(true);
  auto main = LoadInterstitial();
  ASSERT_TRUE(main.ad);
  EXPECT_FALSE(main.onWorker);
  // The first load stepped 30 frames, so this one starts on frame 30 and ends on 42.
  EXPECT_EQ(main.frame, 30 + 12);
}

TEST_F(AdsTest, LoadsFailWithTheNetworksErrors) {
  // `setUp` changes the profile just before the load; `code` is the error expected from it.
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string unit;
    int code;
  };
  // The fill key takes a switch or a fraction. A word such as "plenty" is neither and counts as a
  // broken profile, not as an ad that did not fill.
  const std::vector<Case> cases = {
      {"empty unit id", [] {}, "", kInvalidRequest},
      {"no fill", [] { Set("ads.interstitial.fill", false); }, "u", kNoFill},
      {"offline", [] { Set("network", false); }, "u", kNetworkError},
      {"broken profile", [] { Set("ads.interstitial.fill", "plenty"); }, "u", kInternalError},
  };
  for (const auto& c : cases) {
    // Clears what the case before has set; otherwise the network would still be off in the last
    // case. Resetting at the start of a round, not at its end, also leaves the broken fill in
    // place for the check after the loop.
    engine::World::Reset();
    engine::DeviceProfile::instance().reset();
    c.setUp();
    const auto result = LoadInterstitial(c.unit);
    EXPECT_FALSE(result.ad) << c.name;
    ASSERT_TRUE(result.error) << c.name;
    EXPECT_EQ(result.error->code, c.code) << c.name << ": " << result.error->ToString();
  }
  // The broken profile's message says which key to fix.
  EXPECT_NE(LoadInterstitial().error->message.find("ads.interstitial.fill"), std::string::npos);
}

TEST_F(AdsTest, GoingOfflineWhileALoadIsOnItsWayFailsIt) {
  Loaded result;
  InterstitialAd::Load("u", AdRequest(), [&](auto ad, const auto& e) { result = {ad, e}; });
  Frames(10);
  // Comes 10 frames into the load, before the default latency is over. The load had started with
  // the network on, so the error shows that the network matters until the result arrives.
  Set("network", false);
  Frames(20);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->code, kNetworkError);
  Set("network", true);
  // The failure belongs to that one load; once the network is back, a new one fills.
  EXPECT_TRUE(LoadInterstitial().ad);
}

TEST_F(AdsTest, FillFromTheProfileDecidesWhichLoadsFill) {
  Set("ads.interstitial.fill", 0.5);
  std::vector<bool> filled;
  for (int i = 0; i < 4; ++i) filled.push_back(LoadInterstitial().ad != nullptr);
  // A fraction is spread evenly over the loads instead of drawn by chance, so the result can be
  // repeated: 0.5 fills the first and third of four.
  EXPECT_EQ(filled, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AdsTest, InitializationReportsAStatusOrNoneOnFailure) {
  std::vector<bool> statuses;
  auto init = [&] {
    // The status pointer is null when initialisation fails, so the list holds true for a success
    // and false for a failure.
    MobileAds::Initialize([&](const InitializationStatus* s) { statuses.push_back(s != nullptr); });
    Frames(10);
  };
  Set("ads.init.fail", true);
  init();
  EXPECT_FALSE(MobileAds::IsInitialized());
  // Loads after a failed initialisation fail with an internal error.
  EXPECT_EQ(LoadInterstitial().error->code, kInternalError);
  Set("ads.init.fail", false);
  // A failed initialisation is not final: calling it again succeeds, and each of the two calls
  // gets its own callback.
  init();
  EXPECT_TRUE(MobileAds::IsInitialized());
  EXPECT_EQ(statuses, (std::vector<bool>{false, true}));
}

TEST_F(AdsTest, ShownInterstitialRaisesItsEventsAndClosesByItselfHeadless) {
  Set("ads.interstitial.durationSeconds", 1.0);
  Set("ads.interstitial.paidMicros", 4200);
  auto ad = LoadInterstitial().ad;
  ASSERT_TRUE(ad);
  std::vector<std::string> seen;
  Record(*ad, seen);
  ad->Show();
  // The ad is used up as soon as Show is called, before a frame has passed; its events follow on
  // the next one.
  EXPECT_FALSE(ad->CanShowAd());
  Frames(1);
  EXPECT_EQ(OverlaysShown(), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid 4200 USD"}));
  ASSERT_TRUE(engine::Overlays::current().PressTopmost("Learn more"));
  // One second is 60 frames. After 59 the ad is still open and the click is its last event; the
  // next frame closes it.
  Frames(59);
  EXPECT_EQ(seen.back(), "clicked");
  Frames(1);
  EXPECT_EQ(OverlaysShown(), 0u);
  EXPECT_EQ(seen.back(), "closed");

  ad->Show();  // an ad is shown once
  // The second Show puts nothing on screen and reports its refusal through the failed event.
  Frames(1);
  EXPECT_EQ(seen.back(), "failed " + std::to_string(kAdReused));
}

TEST_F(AdsTest, ShowFailsToOpenWhileAnotherAdIsOnScreenOrWhenTheProfileSaysSo) {
  auto first = LoadInterstitial().ad;
  auto second = LoadInterstitial().ad;
  std::vector<std::string> seen;
  Record(*second, seen);
  first->Show();
  // No frame lies between the two calls: the first ad already holds the screen when the second
  // asks for it.
  second->Show();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"failed " + std::to_string(kShowFailed)}));

  Set("ads.interstitial.showFail", true);
  // The long wait matters because both causes give kShowFailed. With the first ad still open, the
  // check below would pass without showFail having any effect.
  auto third = LoadInterstitial("u", 400).ad;  // the first one has closed meanwhile
  seen.clear();
  Record(*third, seen);
  third->Show();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"failed " + std::to_string(kShowFailed)}));
  EXPECT_EQ(OverlaysShown(), 0u);
}

// A rewarded ad counts down to its close button in the corner; it pays once
// it has run to its end, whether it then closes by itself (headless) or the
// player presses the Close button that has appeared (a window).
TEST_F(AdsTest, RewardedAdCountsDownToItsCloseButtonAndPaysAtTheEnd) {
  Set("ads.rewarded.durationSeconds", 1.0);
  Set("ads.rewarded.rewardAmount", 500);
  for (bool autoClose : {true, false}) {
    SCOPED_TRACE(autoClose ? "closes by itself" : "closed by the player");
    // Stands in for the two ways of running: true closes the ad by itself, as in a headless run,
    // and false waits for the player, as in a window.
    sdk::FullScreen::SetAutoClose(autoClose);
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("r", AdRequest(), [&](auto loaded, const auto&) { ad = loaded; });
    Frames(30);
    ASSERT_TRUE(ad);
    std::vector<std::string> seen;
    Record(*ad, seen);
    ad->Show([&](const Reward& r) {
      seen.push_back("reward " + std::to_string(int(r.Amount)) + " " + r.Type);
    });
    Frames(1);
    ASSERT_EQ(OverlaysShown(), 1u);
    EXPECT_EQ(engine::Overlays::current().shown()[0].second.corner, "Reward in 1 s");
    // PressTopmost returns false when the topmost overlay has no button with that label, which
    // here means that the countdown is still running.
    EXPECT_FALSE(engine::Overlays::current().PressTopmost("Close")) << "no close button yet";
    // Completes the one-second run. With auto-close the ad is gone by now; without it the
    // countdown text has given way to the Close button.
    Frames(60);
    if (!autoClose) {
      EXPECT_EQ(engine::Overlays::current().shown()[0].second.corner, "");
      EXPECT_TRUE(engine::Overlays::current().PressTopmost("Close"));
      Frames(2);
    }
    // Opening, impression and payment come first in the list, so only the last two entries are
    // compared: the reward must come before the close. The size check keeps `end() - 2` within the
    // list.
    ASSERT_GE(seen.size(), 2u);
    const std::vector<std::string> tail(seen.end() - 2, seen.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"reward 500 coins", "closed"}));
    EXPECT_EQ(OverlaysShown(), 0u);
  }
  // The setting is shared by the whole program, and tests such as the shown interstitial count on
  // ads closing by themselves.
  sdk::FullScreen::SetAutoClose(true);
}

// A banner on screen is a non-blocking overlay in its slot: drawn at its
// position and size, passed by the pointer, and gone when hidden or destroyed.
TEST_F(AdsTest, VisibleBannerIsANonBlockingOverlayInItsSlot) {
  engine::Overlays& overlays = engine::Overlays::current();
  auto view = std::make_unique<BannerView>("b", AdSize::Banner, AdPosition::Bottom);
  view->LoadAd(AdRequest());
  Frames(30);
  ASSERT_EQ(overlays.shown().size(), 1u);
  // A copy, so it can still be laid out whatever happens to the list of overlays.
  const engine::Overlay banner = overlays.shown()[0].second;
  EXPECT_TRUE(banner.banner);
  EXPECT_FALSE(overlays.blocking());
  // The point lies inside the banner's panel, so the click is let through because of the banner's
  // kind and not because it missed.
  EXPECT_FALSE(overlays.ClickAt({640, 30}, {1280, 720})) << "the pointer passes a banner by";
  // At 720 px high a point is 2 px: 320 x 50 points become 640 x 100 px. The left edge is at (1280
  // - 640) / 2 = 320, and y = 0 is the bottom of the screen.
  const engine::Vec4 at = engine::LayoutOverlay(banner, {1280, 720}).panel;
  EXPECT_EQ(at, engine::Vec4(320, 0, 640, 100)) << "320 x 50 points, bottom centre";
  // Hide, Show and Destroy change the overlays at once; no frame is stepped before the checks.
  view->Hide();
  EXPECT_TRUE(overlays.shown().empty());
  view->Show();
  EXPECT_EQ(overlays.shown().size(), 1u);
  view->Destroy();
  EXPECT_TRUE(overlays.shown().empty());
}

TEST_F(AdsTest, DestroyedAdRaisesNothingMore) {
  auto ad = LoadInterstitial().ad;
  std::vector<std::string> seen;
  Record(*ad, seen);
  ad->Show();
  // Destroyed before a frame could deliver the opening events, so even those must not arrive. The
  // 400 frames are long enough for a shown ad to have run and closed.
  ad->Destroy();
  Frames(400);
  EXPECT_TRUE(seen.empty());
}

TEST_F(AdsTest, BannerIsOnScreenWhenLoadedUnlessHiddenAndADestroyedViewHearsNothing) {
  auto view = std::make_unique<BannerView>("b", AdSize::Banner, AdPosition::Bottom);
  std::vector<std::string> seen;
  view->OnBannerAdLoaded.add([&] { seen.push_back("loaded"); });
  view->OnAdImpressionRecorded.add([&] { seen.push_back("impression"); });
  view->LoadAd(AdRequest());
  Frames(30);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression"}));
  EXPECT_TRUE(view->IsVisible());
  view->Hide();
  EXPECT_FALSE(view->IsVisible());
  view->Show();
  EXPECT_TRUE(view->IsVisible());

  auto hidden = std::make_unique<BannerView>("b2", AdSize::MediumRectangle, AdPosition::Top);
  // Hiding before the load is remembered: the banner loads but does not come on screen by itself.
  hidden->Hide();
  hidden->LoadAd(AdRequest());
  Frames(30);
  EXPECT_TRUE(hidden->IsLoaded());
  EXPECT_FALSE(hidden->IsVisible());

  bool heard = false;
  auto gone = std::make_unique<BannerView>("b3", AdSize::Banner, AdPosition::Top);
  gone->OnBannerAdLoaded.add([&] { heard = true; });
  gone->LoadAd(AdRequest());
  // Drops the view while its load is still under way and without calling Destroy, so its
  // destructor alone has to silence the callback.
  gone.reset();
  Frames(30);
  EXPECT_FALSE(heard);
}

TEST_F(AdsTest, AdaptiveBannerSpansTheScreenWidth) {
  const AdSize full =
      AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
  EXPECT_TRUE(full.Adaptive);
  // The screen counts as 360 points high whatever its pixels, so the width is 1280 * 360 / 720 =
  // 640 points.
  EXPECT_EQ(full.Width, 640);  // the headless 1280 x 720 screen, in points
  EXPECT_EQ(full.Height, 60);
  // In the points the banner is drawn in: the same share of the screen's
  // height on a tall phone and a tablet as at 16:9.
  struct Case {
    int width, height, points;
  };
  // Same sum: 2532 * 360 / 1170 = 779 and 1024 * 360 / 768 = 480, rounded to whole points. The
  // height stays at 60 points, a sixth of the screen.
  for (const Case& c : {Case{2532, 1170, 779}, Case{1024, 768, 480}}) {
    engine::Screen::SetSize(c.width, c.height);
    const AdSize size =
        AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    EXPECT_EQ(size.Width, c.points) << c.width << "x" << c.height;
    EXPECT_EQ(size.Height, 60) << c.width << "x" << c.height;
  }
  // The screen size is global, so it is put back for whatever runs next.
  engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(AdsTest, AppStateChangesFromTheProfileReachSubscribers) {
  std::vector<AppState> states;
  const int id = AppStateEventNotifier::Subscribe([&](AppState s) { states.push_back(s); });
  Set("app.foreground", false);
  Set("app.foreground", false);  // no change, no notification
  // The notifier reports a change when a frame is stepped, so each change gets its own frame; two
  // within one frame could not be told apart here.
  Frames(1);
  Set("app.foreground", true);
  Frames(1);
  AppStateEventNotifier::Unsubscribe(id);
  // A real change, back to the background, that must not add a third entry after unsubscribing.
  Set("app.foreground", false);
  Frames(1);
  EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(AdsTest, CallsAndResultsAppearOnTheAdChannel) {
  auto ad = LoadInterstitial().ad;
  ad->Show();
  Frames(1);
  // Asking for "call" lists what the game requested; without it the results come back. One frame
  // after Show the ad is still open, so there is no "closed" among them.
  EXPECT_EQ(Names("ad", "call"), (std::vector<std::string>{"load", "show"}));
  EXPECT_EQ(Names("ad"), (std::vector<std::string>{"loaded", "opened", "impression", "paid"}));
}
