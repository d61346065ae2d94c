// The level controller: start, completion rules, failure and continues,
// pause and the time scale, the skip offer.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.hpp"
#include "engine/render/Overlay.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using family_test::FamilyTest;

// The tests call the controller's methods directly and let simulated seconds pass between checks.
// BuildLevel leaves a level before play, so Game_Start is still to come; StartLevel returns with
// the clock already running. Its optional arguments are the number of continues and the seconds on
// the clock, so StartLevel(0, 2, 3) allows two continues and runs out after 3 s.
class LevelFlowTest : public FamilyTest {};

TEST_F(LevelFlowTest, StartShowsTheLevelAndStartControlHandsOverPlay) {
  Game_Controller& gc = BuildLevel(1);
  frames(1);
  EXPECT_TRUE(gc.Levels[1]->activeSelf());
  EXPECT_FALSE(gc.Levels[0]->activeSelf());
  EXPECT_EQ(gc.level_no, 1);
  EXPECT_TRUE(gc.StartCamera->activeSelf());
  EXPECT_FALSE(gc.Player->activeSelf());
  EXPECT_FALSE(gc.PlayerCanvas->enabled());
  // Level 1's intro: 4.5 s, a cut, 5 s, then the objective panel.
  seconds(9.4);
  // The two shots add up to 4.5 + 5 = 9.5 s, so the checks at about 9.4 s and 9.6 s bracket the
  // moment the panel opens.
  EXPECT_FALSE(gc.ObjectivePanel->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(gc.ObjectivePanel->activeSelf());

  gc.Game_Start();
  EXPECT_TRUE(Timer::GameStarted);
  EXPECT_TRUE(GlobalScripts::GameStarted);
  EXPECT_FALSE(gc.StartCamera->activeSelf());
  EXPECT_TRUE(gc.Player->activeSelf());
  EXPECT_TRUE(gc.PlayerCanvas->enabled());
  // Player_Positions is indexed by level number, like Levels, so level 1 uses entry 1.
  EXPECT_EQ(gc.Player->transform().position(), gc.Player_Positions[1]->transform().position());
  EXPECT_TRUE(gc.GameUI[0]->activeSelf() && gc.GameUI[1]->activeSelf());
  EXPECT_TRUE(gc.DummyCar->activeSelf());
  EXPECT_EQ(objective->text, "Please go to your bedroom and wake up your husband.");
  frames(1);
  EXPECT_EQ(timer->TimeDisplay->text, "2:05");
}

// The interstitial asked for as the level loads (by the menu or the level
// before) is closed first; only then does the intro play, from its first shot.
class IntroAfterAdTest : public LevelFlowTest {
 protected:
  // Whatever stands for the ad must be up before this is called, because the level is built and
  // runs its first frame in here. closeAd runs once, after the long wait and before the intro is
  // timed.
  void expectIntroAfter(const std::function<void()>& closeAd) {
    Game_Controller& gc = BuildLevel(1);
    frames(1);
    seconds(20);  // twice the intro: it has not begun
    EXPECT_FALSE(gc.ObjectivePanel->activeSelf());
    // The panel alone would not show that the first shot is still waiting; a camera that has not
    // left its start position does.
    EXPECT_EQ(gc.StartCamera->transform().position(), gc.Cam_Positions[1]->transform().position());
    closeAd();
    // The time is counted from the closing of the ad. An intro that had run on unseen behind it
    // would have the panel open by now, since 20 s had already passed.
    seconds(9.4);
    EXPECT_FALSE(gc.ObjectivePanel->activeSelf()) << "the whole intro plays after the ad";
    seconds(0.3);
    EXPECT_TRUE(gc.ObjectivePanel->activeSelf());
  }
};

TEST_F(IntroAfterAdTest, WhileTheLoadingNoticeIsUp) {
  YOTAds_Manager* ads = AddAdManager();
  // The notice must be active before the level's first frame, and switching it off is what counts
  // here as the ad closing.
  ads->AdLoadingPanel = Obj("AdLoadingPanel");
  expectIntroAfter([&] { ads->AdLoadingPanel->SetActive(false); });
}

TEST_F(IntroAfterAdTest, WhileTheAdIsOnTheScreen) {
  AddAdManager();
  engine::Overlay interstitial;
  interstitial.title = "Test interstitial";
  // Here the ad is an overlay put up directly, with no loading panel set by the test. The id that
  // Show returns is needed to take down this same overlay later.
  const int ad = engine::Overlays::current().Show(interstitial);
  expectIntroAfter([&] { engine::Overlays::current().Hide(ad); });
}

TEST_F(IntroAfterAdTest, WithoutAnAdManagerTheIntroStartsAtOnce) {
  Game_Controller& gc = BuildLevel(1);
  frames(1);
  // 9.7 s is the 9.5 s intro plus a small margin, with no wait added in front of it.
  seconds(9.7);
  EXPECT_TRUE(gc.ObjectivePanel->activeSelf());
}

// Level 5 differs from level 1: its level object stays off until Game_Start, and timelineParent[0]
// is shown in its place. Game_Start swaps the two and activates the car instead of the player on
// foot.
TEST_F(LevelFlowTest, LevelFiveWaitsForPlayAndStartsInTheCar) {
  Game_Controller& gc = BuildLevel(5);
  frames(1);
  EXPECT_FALSE(gc.Levels[5]->activeSelf());
  EXPECT_TRUE(gc.timelineParent[0]->activeSelf());
  gc.Game_Start();
  EXPECT_TRUE(gc.Levels[5]->activeSelf());
  EXPECT_FALSE(gc.timelineParent[0]->activeSelf());
  EXPECT_TRUE(Game_Controller::isCarActive);
  EXPECT_TRUE(gc.Car->activeSelf());
  EXPECT_FALSE(gc.Player->activeSelf());
}

TEST_F(LevelFlowTest, LevelFourIsPlayedAsTheSon) {
  Game_Controller& gc = StartLevel(4);
  // Player itself is redirected to the son's object, so code that goes through gc.Player acts on
  // him without knowing the level.
  EXPECT_EQ(gc.Player, gc.playerJhon);
  EXPECT_TRUE(gc.playerJhon->activeSelf());
  EXPECT_FALSE(gc.PlayerMother->activeSelf());
  EXPECT_FALSE(gc.DummyBoy->activeSelf());
  EXPECT_EQ(gc.playerJhon->transform().position(), gc.Player_Positions[4]->transform().position());
}

TEST_F(LevelFlowTest, SkipEndsTheIntroAtItsLastView) {
  Game_Controller& gc = BuildLevel(2);
  frames(1);
  gc.skip();
  EXPECT_TRUE(gc.ObjectivePanel->activeSelf());
  EXPECT_EQ(gc.StartCamera->transform().position(),
            GameObject::Find("CamPos3")->transform().position());
  seconds(20);  // the stopped intro shows nothing more
  EXPECT_TRUE(gc.ObjectivePanel->activeSelf());
}

TEST_F(LevelFlowTest, ClothingFollowsTheTimeOfDay) {
  struct Case {
    int level;
    bool mother, father, children;
  };
  for (const Case c :
       {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, true, true, false},
        Case{3, true, true, true}, Case{6, true, true, true}}) {
    SCOPED_TRACE(c.level);
    // A new level is built for each case, so the previous one must go first. References into it,
    // gc included, must not be used after the reset.
    engine::World::Reset();
    Game_Controller& gc = BuildLevel(c.level);
    frames(1);
    // Comparing against the flag checks both directions: at level 1 the mother must wear her
    // uniform, and the father and children must not wear theirs.
    EXPECT_EQ(gc._mother->mainTexture() == gc.m_uniform, c.mother);
    EXPECT_EQ(gc._father->mainTexture() == gc.f_uniform, c.father);
    EXPECT_EQ(gc._boy->mainTexture() == gc.b_uniform, c.children);
    EXPECT_EQ(gc._girl->mainTexture() == gc.g_uniform, c.children);
    // The mother's detail texture is her day clothes every frame.
    EXPECT_EQ(gc._mother->GetTexture("_DETAIL_MULX2"), gc.m_uniform);
  }
}

// ---------------------------------------------------------------- completion

TEST_F(LevelFlowTest, CompletionPaysAndUnlocksOnlyFromTheHighestLevel) {
  struct Case {
    int level, stored, expected;
  };
  // Finishing the highest unlocked level opens the next, so level 3 with 3 stored gives 4. Level 6
  // is the last and stays at 6. Replaying level 2 with 4 stored must not lower it, and level 4
  // with 2 stored must not raise it.
  for (const Case c :
       {Case{0, 0, 1}, Case{3, 3, 4}, Case{5, 5, 6}, Case{6, 6, 6}, Case{2, 4, 4}, Case{4, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", stored " << c.stored);
    engine::World::Reset();
    // Both keys are written anew before the level starts, so the unlock and coins from the round
    // before cannot affect this one.
    prefs().SetInt("UnlockFamilyLevel", c.stored);
    prefs().SetInt("Coins", 120);
    Game_Controller& gc = StartLevel(c.level);
    gc.LevelCompleted();
    EXPECT_EQ(Unlocked(), c.expected);
    // The reward is 500 coins whether or not a level was unlocked: 120 + 500 = 620.
    EXPECT_EQ(Coins(), 620);
    EXPECT_FALSE(GlobalScripts::GameStarted);
    EXPECT_TRUE(gc.LevelCompMsg->activeSelf());
    EXPECT_FALSE(gc.GameUI[0]->activeSelf());
  }
}

// A balance near the largest int stops there instead of wrapping round to a negative one.
TEST_F(LevelFlowTest, CompletionCoinsStopAtTheLargestBalance) {
  // The first balance is 247 below the largest int, so adding 500 would overshoot it by 253. The
  // second is already at the limit and must stay there.
  for (const int stored : {2'147'483'400, 2'147'483'647}) {
    engine::World::Reset();
    prefs().SetInt("Coins", stored);
    StartLevel(0).LevelCompleted();
    EXPECT_EQ(Coins(), 2'147'483'647) << stored;
  }
}

TEST_F(LevelFlowTest, CompletePanelFollowsTwoSecondsLaterWithAds) {
  AddAdManager();
  Game_Controller& gc = StartLevel(2);
  // The car is switched on by hand so that finding it off later shows that the complete panel's
  // step put it away.
  gc.Car->SetActive(true);
  // Requests made while the level was starting are dropped, so the list compared below holds just
  // those that follow completion.
  adRequests.clear();
  gc.LevelCompleted();
  seconds(1.9);
  EXPECT_FALSE(gc.CompletedPanel->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(gc.CompletedPanel->activeSelf());
  EXPECT_TRUE(gc.CoinsImage->activeSelf());
  EXPECT_FALSE(gc.LevelCompMsg->activeSelf());
  EXPECT_FALSE(gc.Car->activeSelf());
  EXPECT_FALSE(gc.MusicSource->activeSelf());
  // The interstitial, then the large banner shown and the small one hidden.
  std::vector<std::string> asked;
  // Other requests are skipped but the order is kept, so the comparison also fails if the banners
  // are swapped or asked for before the interstitial.
  for (const auto& r : adRequests)
    if (r == "Yot_show_All_InterstialAdCall" || r.starts_with("ShowBanner") ||
        r.starts_with("HideBanner"))
      asked.push_back(r);
  EXPECT_EQ(asked, (std::vector<std::string>{"Yot_show_All_InterstialAdCall", "ShowBanner(1)",
                                             "HideBanner(2)"}));
}

// A completion whose coins could not be saved does not show them on the complete panel.
TEST_F(LevelFlowTest, TheCompletePanelClaimsNoCoinsItCouldNotKeep) {
  // The balance is written while the store can still save. After the reopening it could no longer
  // reach the disk, and there would be no 120 to find.
  prefs().SetInt("Coins", 120);
  // The factory has to be in place before the store is reopened, as that is when the refused lock
  // takes effect. It is put back straight afterwards because it is shared state that would
  // otherwise carry over into later tests.
  engine::Prefs::setLockFactory(
      [] { return std::make_unique<engine::HeldElsewhereLock>("another game has it"); });
  reopenStore();
  engine::Prefs::setLockFactory({});
  Game_Controller& gc = StartLevel(0);
  gc.LevelCompleted();
  seconds(2.1);
  EXPECT_TRUE(gc.CompletedPanel->activeSelf());
  EXPECT_FALSE(gc.CoinsImage->activeSelf());
  EXPECT_EQ(Coins(), 120);
  EXPECT_EQ(prefs().failedSaves(), 1u);
}

TEST_F(LevelFlowTest, CompletionStopsTheCountdown) {
  // The clock holds 3 s and the wait is 5 s, so a countdown still running would fail the level and
  // offer a continue.
  Game_Controller& gc = StartLevel(0, 2, 3);
  gc.LevelCompleted();
  seconds(5);
  EXPECT_FALSE(Timer::timeup);
  EXPECT_FALSE(Game_Controller::isfailed);
  EXPECT_FALSE(gc.watchvideoPanel->activeSelf());
}

// Until the player has rated the game on the scene's star panel, that panel
// is the level's one rating prompt and the store's review is not asked.
TEST_F(LevelFlowTest, ReviewIsAskedAfterLevelsOneThreeAndFiveWhenOnlineAndRated) {
  for (const bool rated : {true, false}) {
    for (const bool online : {true, false}) {
      for (int level = 0; level <= 6; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level << (online ? " online" : " offline")
                                        << (rated ? ", rated" : ", not rated"));
        engine::World::Reset();
        // The recorded requests belong to the fixture, not the World, so the reset does not clear
        // them and a review asked for in an earlier round would be counted again.
        adRequests.clear();
        engine::DeviceProfile::instance().set("network", online);
        prefs().SetInt("Reviewed", rated ? 1 : 0);
        AddAdManager();
        Game_Controller& gc = StartLevel(level);
        gc.LevelCompleted();
        seconds(2.1);
        const bool asked = rated && online && (level == 1 || level == 3 || level == 5);
        EXPECT_EQ(Requested("Yot_RateUs_Call"), asked);
        seconds(5);  // the review flow ends before the next round
      }
    }
  }
}

TEST_F(LevelFlowTest, ALevelAboveTheLastGetsNoIntroAndNoCompletePanel) {
  LevelSelectionHandler::Level_No = 9;
  Game_Controller& gc = BuildLevel(9);
  // Levels 0 to 6 are already there, so three more entries make index 9 valid in both lists. They
  // must be added before the first frame, when the controller starts using them.
  gc.Levels.push_back(Hidden("Level7"));
  gc.Levels.push_back(Hidden("Level8"));
  gc.Levels.push_back(Hidden("Level9"));
  for (int i = 7; i <= 9; ++i) gc.Cam_Positions.push_back(Obj("CamStart" + std::to_string(i)));
  frames(1);
  seconds(20);
  EXPECT_FALSE(gc.ObjectivePanel->activeSelf());
  gc.LevelCompleted();
  seconds(2.1);
  EXPECT_FALSE(gc.CompletedPanel->activeSelf());
  EXPECT_TRUE(gc.MissionCompletedMsg->activeSelf());
}

// ---------------------------------------------------------------- failure and continues

TEST_F(LevelFlowTest, ContinuesAreOfferedAsOftenAsTheSceneAllows) {
  struct Case {
    int resumeTime;
    std::vector<bool> offers;  // per failure: the continue offer (true) or the failed panel
  };
  // One continue means the first failure brings the offer and the second the failed panel; with
  // none, the first failure is final.
  for (const Case& c : {Case{0, {false}}, Case{1, {true, false}}, Case{2, {true, true, false}}}) {
    SCOPED_TRACE(c.resumeTime);
    engine::World::Reset();
    Game_Controller& gc = StartLevel(0, c.resumeTime, 3);
    for (std::size_t i = 0; i < c.offers.size(); ++i) {
      SCOPED_TRACE(i);
      // The first failure comes from the 3 s clock, later ones from the 30 s that a continue
      // grants. The extra 0.2 s carries the clock safely past zero.
      seconds(i == 0 ? 3.2 : 30.2);
      ASSERT_TRUE(Timer::timeup);
      ASSERT_TRUE(Game_Controller::isfailed);
      frames(1);
      EXPECT_EQ(gc.watchvideoPanel->activeSelf(), c.offers[i]);
      EXPECT_EQ(gc.FailedPanel->activeSelf(), !c.offers[i]);
      if (!c.offers[i]) break;
      gc.Level_Resumed();
      EXPECT_FALSE(Game_Controller::isfailed);
      EXPECT_EQ(gc.totalresume, static_cast<int>(i) + 1);
    }
  }
}

TEST_F(LevelFlowTest, ContinueAfterTimeUpGivesThirtySeconds) {
  Game_Controller& gc = StartLevel(0, 2, 2);
  seconds(2.2);
  ASSERT_TRUE(Timer::timeup);
  EXPECT_TRUE(timer->TimeupPanel->activeSelf());
  EXPECT_EQ(gc.LevelfailMsg->GetComponentInChildren<engine::Text>(true)->text, "Time's up");
  gc.Level_Resumed();
  // The text is checked before another frame runs, so Level_Resumed has to refresh it itself;
  // otherwise the old time would show for a frame.
  EXPECT_EQ(timer->TimeDisplay->text, "0:30");  // the HUD is back in this frame
  EXPECT_EQ(timer->time, 30.f);
  EXPECT_FALSE(Timer::timeup);
  EXPECT_FALSE(timer->TimeupPanel->activeSelf());
  EXPECT_FALSE(gc.watchvideoPanel->activeSelf());
  EXPECT_TRUE(GlobalScripts::GameStarted);
  EXPECT_TRUE(gc.GameUI[0]->activeSelf());
  EXPECT_FALSE(gc.CarController->activeSelf());  // on foot: no car controls
  frames(1);
  // A text that simply dropped the fraction of a second would jump to 0:29 as soon as the
  // countdown had taken its first step.
  EXPECT_EQ(timer->TimeDisplay->text, "0:30");
  seconds(10);
  EXPECT_EQ(timer->TimeDisplay->text, "0:20");
}

// ---------------------------------------------------------------- pause, settings, time scale

TEST_F(LevelFlowTest, PauseKeepsTheTimeScaleAndHoldsTheClock) {
  Game_Controller& gc = StartLevel(0);
  seconds(1);
  gc.Pause();
  EXPECT_TRUE(gc.PausePanel->activeSelf());
  EXPECT_FALSE(gc.MusicSource->activeSelf());
  // Pausing leaves engine time at full speed, so the clock must be held by other means. The exact
  // comparison after 10 s shows that not even one frame was taken off.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  const float held = timer->time;
  seconds(10);
  EXPECT_EQ(timer->time, held);
  gc.Resume();
  EXPECT_FALSE(gc.PausePanel->activeSelf());
  EXPECT_TRUE(gc.MusicSource->activeSelf());
  seconds(1);
  EXPECT_LT(timer->time, held);
}

TEST_F(LevelFlowTest, PausedDrivingParksTheCarUntilResume) {
  Game_Controller& gc = StartLevel(5);
  // The body is added after the level has started, so Pause has to find it at that moment and
  // cannot rely on one looked up at the start.
  auto* body = gc.Car->AddComponent<engine::Rigidbody>();
  gc.Pause();
  EXPECT_FALSE(gc.Car->activeSelf());
  EXPECT_TRUE(body->isKinematic);
  gc.Resume();
  EXPECT_TRUE(gc.Car->activeSelf());
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(gc.CarController->activeSelf());
}

TEST_F(LevelFlowTest, SoundAndMusicSwitchesFlipTheirSources) {
  Game_Controller& gc = StartLevel(0);
  gc.Sound();
  EXPECT_TRUE(MainMenu::IsSoundOff);
  EXPECT_FALSE(gc.SoundSource->activeSelf());
  gc.Music();
  EXPECT_TRUE(MainMenu::IsMusicOff);
  EXPECT_FALSE(gc.MusicSource->activeSelf());
  // Resume switches the music back on after an ordinary pause, but it must respect the player's
  // own switch.
  gc.Resume();
  EXPECT_FALSE(gc.MusicSource->activeSelf());  // music stays off
  gc.Sound();
  EXPECT_TRUE(gc.SoundSource->activeSelf());
}

TEST_F(LevelFlowTest, SkipOfferAlmostStopsTimeAndTheAnswersRestoreIt) {
  // At this scale a frame takes about 0.000000017 s off the clock. Floats near 0.05 are about
  // 0.000000004 apart and can show that; near 125 they are about 0.000008 apart, and the
  // subtraction would be lost.
  Game_Controller& gc = StartLevel(3, 2, 0.05f);  // small enough for the float to show the crawl
  gc.SkipLvl_BtnMethod();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.000001f);
  EXPECT_TRUE(gc.LevelSkipPanel->activeSelf());
  const float before = timer->time;
  seconds(5);
  EXPECT_LT(timer->time, before);  // practically stopped, not completely
  // Five seconds at a scale of 0.000001 amount to 0.000005 s, half of the tolerance.
  EXPECT_GT(timer->time, before - 0.00001f);
  gc.Skipvl_NoBtn_Method();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(gc.LevelSkipPanel->activeSelf());

  // The offer is opened a second time because the No answer has closed it, and Yes must restore
  // the time scale as well.
  gc.SkipLvl_BtnMethod();
  gc.SkipLevel_YesBtn();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(prefs().GetString("WatchVideoKey"), "SkipLevel");
  EXPECT_TRUE(gc.LevelSkipPanel->activeSelf());  // until the reward arrives
}

TEST_F(LevelFlowTest, SkippedLevelUnlocksAndMovesOn) {
  prefs().SetInt("UnlockFamilyLevel", 3);
  Game_Controller& gc = StartLevel(3);
  // Skipping unlocks by the same step as completing: level 3 with 3 stored gives 4, and the level
  // to be loaded next moves to 4 too.
  gc.NextAfterSkipLevel();
  EXPECT_EQ(Unlocked(), 4);
  EXPECT_EQ(LevelSelectionHandler::Level_No, 4);
  EXPECT_TRUE(gc.panelloading->activeSelf());
  EXPECT_FALSE(gc.LevelSkipPanel->activeSelf());
}

// ---------------------------------------------------------------- in-level actions

TEST_F(LevelFlowTest, FourSnakeHitsWinTheLevelOnce) {
  Game_Controller& gc = StartLevel(6);
  // All six hits land without a frame between them, so the guard against winning twice cannot
  // depend on the attack button having been hidden in time.
  for (int hit = 0; hit < 6; ++hit) gc.snakeAttack();  // two more taps than needed
  seconds(1.1);
  EXPECT_LE(gc.snakeHealthBar->fillAmount, 0.f);
  EXPECT_FALSE(gc.AttackBtn->activeSelf());
  seconds(2);
  // No coins were stored beforehand, so 500 is exactly one reward; a second completion would make
  // it 1000.
  EXPECT_EQ(Coins(), 500);
}

TEST_F(LevelFlowTest, StoveLightsTheFireThenThePot) {
  Game_Controller& gc = StartLevel(1);
  gc.Fire_Btn();
  EXPECT_TRUE(gc.StartCamera->activeSelf());
  EXPECT_FALSE(gc.PlayerCanvas->enabled());
  // The steps come about two seconds apart, and each check falls just after one: the fire by 2.1
  // s, the pot by 4.1 s, the cooking button by 6.1 s.
  seconds(2.1);
  EXPECT_TRUE(gc.Fire->activeSelf());
  EXPECT_FALSE(gc.soup_bowl->activeSelf());
  seconds(2);
  EXPECT_TRUE(gc.soup_bowl->activeSelf());
  seconds(2);
  EXPECT_TRUE(Character_Controller::instance->CookingBtn->activeSelf());
  EXPECT_FALSE(gc.StartCamera->activeSelf());
  EXPECT_EQ(GameObject::Find("HintText")->GetComponent<engine::Text>()->text,
            "Please hold the button unless food is cooked.");
  // The view is back from the cutscene camera, but the normal player controls stay off while the
  // cooking button is up.
  EXPECT_FALSE(gc.PlayerCanvas->enabled());
}

}  // namespace
