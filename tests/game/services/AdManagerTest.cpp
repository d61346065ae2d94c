// The ad manager: set-up when online, interstitials with the secondary
// fallback, the removed-ads switch, the banner pair, rewards by purpose.

#include <gtest/gtest.h>

#include "engine/render/Overlay.hpp"
#include "engine/store/Prefs.hpp"
#include "game/family/Game_Controller.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace services_test {
namespace {

// Runs the ad manager through simulated time and judges it by its traces: SDK events on the "ad"
// and "review" channels, log lines and stored values. Profile values and prefs that a start must
// see are set before AddAdManager, because activating the object begins the set-up, and seconds()
// then lets loads, shows and closings happen. Events pile up over a whole test, so a count is a
// total since the start and not since the last call. Tests that build several managers reset the
// World, the class-wide fields and the events between rounds.
const Json kPrimaryInit = {{"network", "primary"}, {"call", "initialize"}};

// Pattern for count(), which matches by subset: an event may carry more fields, but all four of
// these must be equal.
Json Load(const char* kind, const char* unit) {
  return {{"network", "primary"}, {"call", "load"}, {"kind", kind}, {"unit", unit}};
}
// Naming the primary network keeps shows on the secondary one out of the count.
Json Show(const char* kind, const char* unit) {
  return {{"network", "primary"}, {"call", "show"}, {"kind", kind}, {"unit", unit}};
}

class AdManagerTest : public ServicesTest {};

TEST_F(AdManagerTest, OnlineStartInitialisesOnceAndLoadsEverySlot) {
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  EXPECT_TRUE(ads->Internet);
  EXPECT_TRUE(YOTAds_Manager::_isInitialized);
  EXPECT_EQ(prefs().GetInt("ShowAdsNow"), 1);
  EXPECT_TRUE(setting->canShowAds);
  EXPECT_EQ(count("ad", kPrimaryInit), 1);
  // Exactly one load per unit, so a repeated set-up would fail here as well as a missing one.
  for (const char* unit : {"i0", "i1", "i2"}) EXPECT_EQ(count("ad", Load("interstitial", unit)), 1);
  for (const char* unit : {"r0", "r1", "r2"}) EXPECT_EQ(count("ad", Load("rewarded", unit)), 1);
  // The fixture stores this id as " ao ", so the pattern matches only if the spaces were removed
  // before the load.
  EXPECT_EQ(count("ad", Load("appOpen", "ao")), 1) << "the app-open id is trimmed";
  EXPECT_NE(ads->interstitialAd0, nullptr);
  EXPECT_NE(ads->rewardedInterstitialAd2, nullptr);

  // Losing and regaining the connection re-applies the set-up without a
  // second initialisation or new loads.
  profile("network", false);
  // 0.2 s is 12 frames at the fixture's 60 per second, which must be enough for the manager to
  // notice the loss.
  seconds(0.2);
  EXPECT_FALSE(ads->Internet);
  profile("network", true);
  seconds(1);
  EXPECT_TRUE(ads->Internet);
  // The events were not cleared, so a total of one covers both the first connection and the
  // regained one.
  EXPECT_EQ(count("ad", kPrimaryInit), 1);
  EXPECT_EQ(count("ad", Load("interstitial", "i0")), 1);
}

TEST_F(AdManagerTest, OfflineStartWaitsForTheConnection) {
  // Set before the manager exists, so that its very first look at the network finds none.
  profile("network", false);
  YOTAds_Manager* ads = AddAdManager();
  seconds(2);
  EXPECT_FALSE(ads->Internet);
  EXPECT_EQ(count("ad", kPrimaryInit), 0);
  EXPECT_EQ(prefs().GetInt("ShowAdsNow"), 0);
  // Offline, the call must end in the refusal line; logged() searches for part of a line, so a
  // prefix would not matter.
  ads->Yot_show_All_InterstialAdCall();
  EXPECT_EQ(logged("Interstitial ad was Remove/ OR/  No Internet /OR/ Check Setting"), 1);
  profile("network", true);
  seconds(1);
  EXPECT_EQ(count("ad", kPrimaryInit), 1);
  EXPECT_TRUE(YOTAds_Manager::_isInitialized);
}

TEST_F(AdManagerTest, InterstitialShowsSlotTwoBehindTheLoadingPanelAndReloadsIt) {
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  ads->Yot_show_All_InterstialAdCall();
  EXPECT_EQ(logged("Showing interstitial_2 ad."), 1);
  EXPECT_TRUE(panel->activeSelf());
  // 1.9 s is 114 frames and the next 0.2 s adds 12, so the show must fall between frames 114 and
  // 126 after the call: a delay of about two seconds behind the panel.
  seconds(1.9);
  EXPECT_EQ(count("ad", Show("interstitial", "i2")), 0);
  seconds(0.2);
  EXPECT_EQ(count("ad", Show("interstitial", "i2")), 1);
  seconds(1);
  EXPECT_FALSE(panel->activeSelf());
  seconds(5);  // the ad closes by itself headless; its slot loads again
  EXPECT_EQ(logged("Interstitial ad full screen content closed."), 1);
  // One load from the start and one after the closing.
  EXPECT_EQ(count("ad", Load("interstitial", "i2")), 2);
}

// The store's review dialog and an interstitial share the one full screen:
// whichever came first keeps it, the other opens once it has closed, and
// neither is lost ("Another full-screen ad is already showing.").
TEST_F(AdManagerTest, TheReviewDialogAndAnInterstitialTakeTheScreenInTurn) {
  // Both orders run the same checks, since either request may be the one that has to wait.
  for (const bool reviewFirst : {true, false}) {
    SCOPED_TRACE(reviewFirst ? "review asked first (the complete screen)"
                             : "an interstitial still up (the one before the level)");
    // The class-wide fields are not part of the World, so they are reset by hand; with
    // _isInitialized left true or old events kept, the second round would not begin like an app
    // start.
    engine::World::Reset();
    YOTAds_Manager::YotInstance.reset();
    YOTAds_Manager::_isInitialized = false;
    events.clear();
    YOTAds_Manager* ads = AddAdManager();
    seconds(1);
    if (reviewFirst) {
      ads->Yot_RateUs_Call();
      ads->Yot_show_All_InterstialAdCall();
    } else {
      ads->Yot_show_All_InterstialAdCall();
      // The ad opens about two seconds after the call, so at 2.5 s it is already on screen when
      // the review is asked for.
      seconds(2.5);
      ads->Yot_RateUs_Call();
    }
    seconds(4);
    // A sum of one means that one request has opened and the other is still waiting; two would
    // mean they overlapped, zero that neither came up.
    EXPECT_EQ(count("review", {{"event", "dialogShown"}}) + count("ad", {{"event", "opened"}}), 1)
        << "one full screen at a time";
    seconds(10);
    EXPECT_EQ(count("review", {{"event", "dialogShown"}}), 1);
    EXPECT_EQ(count("review", {{"event", "launchCompleted"}, {"error", "NoError"}}), 1);
    EXPECT_EQ(count("ad", {{"kind", "interstitial"}, {"event", "opened"}}), 1);
    // Together with the missing "already showing" line, this shows that the later request was held
    // back, not tried and refused.
    EXPECT_EQ(count("ad", {{"kind", "interstitial"}, {"event", "failedToShow"}}), 0);
    EXPECT_EQ(logged("already showing"), 0);
  }
}

// The dialog reads as the store's rating card: its star buttons rate and close.
TEST_F(AdManagerTest, TheReviewDialogRatesWithItsStars) {
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  ads->Yot_RateUs_Call();
  seconds(0.5);
  ASSERT_EQ(count("review", {{"event", "dialogShown"}}), 1);
  // A local copy of the list; card refers into it, so it can still be used while the press below
  // closes the dialog.
  const auto shown = engine::Overlays::current().shown();
  ASSERT_FALSE(shown.empty());
  const engine::Overlay& card = shown.back().second;
  std::vector<std::string> labels;
  for (const auto& button : card.buttons) labels.push_back(button.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"1 star", "2 stars", "3 stars", "4 stars", "5 stars",
                                              "Not now"}));
  EXPECT_EQ(card.body.find("star") != std::string::npos, true) << card.body;
  // Buttons count from 0, so index 3 is "4 stars" and the closing event must carry 4.
  card.buttons[3].onPress();
  seconds(0.1);
  EXPECT_EQ(count("review", {{"event", "dialogClosed"}, {"stars", 4}}), 1);
  // The review sequence waits on the dialog and must end with it, not stay running after the
  // close.
  EXPECT_FALSE(ads->IsSequenceRunning("StartTheReview"));
}

TEST_F(AdManagerTest, NoInterstitialFallsBackToTheSecondaryNetworkAndReloadsAll) {
  // With a fill of 0 the interstitial loads fail. It is set before the manager starts, as the
  // first loads go out at start.
  profile("ads.interstitial.fill", 0);
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  EXPECT_EQ(logged("interstitial_0 ad failed to load an ad with error : "), 1);
  ads->Yot_show_All_InterstialAdCall();
  EXPECT_EQ(logged("Interstitial ad is not ready yet."), 1);
  EXPECT_EQ(
      count("ad",
            {{"network", "secondary"}, {"call", "show"}, {"placement", "Android_Interstitial"}}),
      1);
  // Two per unit: the failed load at start and the reload made by the show call.
  for (const char* unit : {"i0", "i1", "i2"}) EXPECT_EQ(count("ad", Load("interstitial", unit)), 2);
  // The fallback for a plain interstitial must not be marked as rewarded, or its completion could
  // pay the player.
  EXPECT_FALSE(zerv->isRewarded);

  // The variant without fallback only reloads.
  ads->ShowAd_AdmobInterstial0_1_2();
  // Still the one show from the fallback above, so this call did not reach the secondary network.
  EXPECT_EQ(count("ad", {{"network", "secondary"}, {"call", "show"}}), 1);
  EXPECT_EQ(count("ad", Load("interstitial", "i0")), 3);
}

TEST_F(AdManagerTest, RemovedAdsStopInterstitialsBannersAndAppOpenButNotRewards) {
  // Stored before the start, because the switch also has to hold back the first loads.
  prefs().SetInt("RemoveAds", 1);
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  EXPECT_EQ(count("ad", Load("interstitial", "i0")), 0);
  EXPECT_EQ(count("ad", Load("appOpen", "ao")), 0);
  EXPECT_EQ(count("ad", Load("rewarded", "r0")), 1);
  ads->Yot_show_All_InterstialAdCall();
  ads->ShowBanner(1);
  ads->Yot_ShowAppOpnAds();
  seconds(3);
  // Checked before the rewarded video below, whose own show would match this pattern too.
  EXPECT_EQ(count("ad", {{"network", "primary"}, {"call", "show"}}), 0);
  EXPECT_EQ(count("ad", {{"call", "createBanner"}}), 0);
  // The app-open ad was not loaded, so its show call finds nothing ready and only logs.
  EXPECT_EQ(logged("App open ad is not ready yet."), 1);
  EXPECT_EQ(count("ad", {{"network", "secondary"}, {"call", "show"}}), 0);

  // The player asks for a rewarded video, so it still runs and pays with ads removed.
  prefs().SetString("WatchVideoKey", "coin");
  ads->ShowRewardedAd_Admob();
  seconds(16);
  EXPECT_EQ(prefs().GetInt("Coins"), 500);
}

TEST_F(AdManagerTest, BannerPairShowsOneSlotAndDestroysTheOther) {
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  // Slots go by index: ShowBanner(1) drives Banner[1], which holds the id " b1 ", and
  // ShowBanner(2) drives Banner[2].
  BannerViewController& large = setting->Banner[1];
  BannerViewController& small = setting->Banner[2];
  ads->ShowBanner(1);  // ShowBannerAds
  ads->HideBanner(2);
  // A request is noted at once, while presenting waits for the load; the state is therefore read
  // both before and after a second has passed.
  EXPECT_TRUE(large.isRequested);
  EXPECT_EQ(large.adUnitId, "b1") << "banner ids are trimmed";
  EXPECT_FALSE(large.isPresented) << "on screen only once loaded";
  seconds(1);
  EXPECT_TRUE(large.isLoaded);
  EXPECT_TRUE(large.isPresented);
  ads->HideBanner(1);  // HideBannerAds
  ads->ShowBanner(2);
  EXPECT_FALSE(large.isRequested) << "a slot that is not cached is destroyed when hidden";
  EXPECT_EQ(large._bannerView, nullptr);
  seconds(1);
  EXPECT_TRUE(small.isPresented);
  EXPECT_TRUE(small._bannerView->IsVisible());

  // Only slots 0 to 2 exist; an index outside them is logged and otherwise ignored.
  ads->ShowBanner(7);
  EXPECT_EQ(logged("there is no banner slot 7"), 1);
}

TEST_F(AdManagerTest, CachedBannersLoadAtStartAndStayHidden) {
  YOTAds_Manager* ads = AddAdManager(true);
  seconds(1);
  for (BannerViewController& slot : setting->Banner) {
    EXPECT_TRUE(slot.isLoaded);
    EXPECT_FALSE(slot.isPresented);
  }
  ads->ShowBanner(1);
  // No time passes between the call and this check: a slot that is already loaded is presented at
  // once.
  EXPECT_TRUE(setting->Banner[1].isPresented);
  ads->HideBanner(1);
  EXPECT_TRUE(setting->Banner[1].isLoaded) << "a cached slot is kept";
  EXPECT_FALSE(setting->Banner[1]._bannerView->IsVisible());
}

// ---------------------------------------------------------------- rewards

TEST_F(AdManagerTest, RewardFollowsTheVideoPurpose) {
  // One purpose with the coins and panel it should give. "Coin" proves that case matters, and
  // "skip" that an unknown word pays nothing.
  struct Case {
    const char* purpose;  // null: no key stored
    int coins;
    bool panel;
  };
  const Case cases[] = {
      {"coin", 500, true}, {nullptr, 0, false}, {"", 0, false},
      {"Coin", 0, false},  {"skip", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose ? c.purpose : "(absent)");
    // Clears the coins paid in the round before as well as the purpose key, so each balance starts
    // from 0.
    prefs().DeleteAll();
    if (c.purpose) prefs().SetString("WatchVideoKey", c.purpose);
    // The selection panel was opened once (its handler woke) and closed again.
    GameObject* selection = GameObject::Create("LevelSelection");
    // The panel is inactive while the handler is wired, so GotRewardedPanel is already set when
    // the handler wakes.
    selection->SetActive(false);
    auto* handler = selection->AddComponent<LevelSelectionHandler>();
    GameObject* rewarded = GameObject::Create("GotRewardedPanel");
    rewarded->SetActive(false);
    handler->GotRewardedPanel = rewarded;
    selection->SetActive(true);
    selection->SetActive(false);
    YOTAds_Manager* ads = AddAdManager();
    seconds(1);
    ads->ShowRewardedAd_Admob();
    seconds(16);  // a rewarded video lasts 15 s
    // With all three slots loaded, the video comes from the last one, r2.
    EXPECT_EQ(count("ad", Show("rewarded", "r2")), 1);
    EXPECT_EQ(prefs().GetInt("Coins"), c.coins) << "paid once per video";
    EXPECT_EQ(rewarded->activeSelf(), c.panel);
    // Brings the next round back to an app start; otherwise the old manager and its events would
    // be counted again.
    engine::World::Reset();
    YOTAds_Manager::YotInstance.reset();
    YOTAds_Manager::_isInitialized = false;
    events.clear();
  }
}

TEST_F(AdManagerTest, CoinsArePaidWithoutALevelSelection) {
  prefs().SetString("WatchVideoKey", "coin");
  YOTAds_Manager* ads = AddAdManager();
  // Called directly, with no video and no handler present: each call pays 500, so two give 1000.
  ads->RewardUser();
  ads->RewardUser();
  EXPECT_EQ(prefs().GetInt("Coins"), 1000);
}

TEST_F(AdManagerTest, VideoCoinsStopAtTheLargestBalance) {
  prefs().SetString("WatchVideoKey", "coin");
  // 500 more would be 2,147,483,900, which is 253 above the largest int. The sum must stop at
  // 2,147,483,647 and not wrap to a negative balance.
  prefs().SetInt("Coins", 2'147'483'400);
  AddAdManager()->RewardUser();
  EXPECT_EQ(prefs().GetInt("Coins"), 2'147'483'647);
}

TEST_F(AdManagerTest, SkipLevelMovesTheLevelControllerOn) {
  prefs().SetString("WatchVideoKey", "SkipLevel");
  YOTAds_Manager* ads = AddAdManager();
  ads->RewardUser();  // no level controller: nothing happens
  EXPECT_EQ(prefs().GetInt("Coins"), 0);
  LevelSelectionHandler::Level_No = 2;
  auto* level = GameObject::Create("Level")->AddComponent<Game_Controller>();
  level->panelloading = GameObject::Create("LoadingPanel");
  level->LevelSkipPanel = GameObject::Create("LevelSkipPanel");
  // RewardUser is handed no controller, so the test first makes sure that this one has registered
  // itself.
  ASSERT_EQ(Game_Controller::instance.get(), level);
  ads->RewardUser();
  EXPECT_EQ(LevelSelectionHandler::Level_No, 3);
  EXPECT_FALSE(level->LevelSkipPanel->activeSelf());
  // Skipping is the whole reward for this purpose; no coins come on top.
  EXPECT_EQ(prefs().GetInt("Coins"), 0);
}

TEST_F(AdManagerTest, RewardedInterstitialWithNothingReadyAsksTheSecondaryNetwork) {
  profile("ads.rewardedInterstitial.fill", 0);
  prefs().SetString("WatchVideoKey", "coin");
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  ads->ShowRewardedInterstitialAdmob_Ad();
  EXPECT_EQ(logged("Rewarded interstitial ad is not ready yet.// show zerv ads"), 1);
  // The flag tells the secondary wrapper that this show has to pay when it completes.
  EXPECT_TRUE(zerv->isRewarded);
  seconds(6);  // the secondary show completes and grants through the manager
  EXPECT_EQ(prefs().GetInt("Coins"), 500);
  // An interstitial shown afterwards does not grant.
  zerv->ShowZervInterstitialAd();
  seconds(6);
  // Still 500: the rewarded mark of the earlier show must not carry over to a plain interstitial.
  EXPECT_EQ(prefs().GetInt("Coins"), 500);
}

TEST_F(AdManagerTest, RewardsAreRefusedOfflineOrBeforeAdsAreEnabled) {
  prefs().SetString("WatchVideoKey", "coin");
  profile("network", false);
  YOTAds_Manager* ads = AddAdManager();
  seconds(1);
  ads->ShowRewardedAd_Admob();
  ads->ShowRewardedInterstitialAdmob_Ad();
  // Both calls log the same refusal, hence two.
  EXPECT_EQ(logged("Rewarded ad is not ready yet Chk Setting /OR/ Internet."), 2);
  // Longer than a 15 s video, so a show that had started in spite of the refusal would have paid
  // by now.
  seconds(16);
  EXPECT_EQ(prefs().GetInt("Coins"), 0);
}

}  // namespace
}  // namespace services_test
