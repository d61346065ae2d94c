/*
 * Plays attempts of the match in the arena scene and checks their consequences over time. A test
 * starts the match, causes a miss with a sideways drag or a goal by placing the ball, lets time
 * pass, and then reads the static fields of GlobalGameManager, the stored preferences, the panels
 * and the captured log. Waits within a test add up, so a check often sits just before or just
 * after a deadline counted from the shot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/PauseManager.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "tests/game/arena/ArenaFixture.hpp"

namespace {

using arena_test::ArenaTest;
using engine::GameObject;
using KaploshotArena::GlobalGameManager;
using KaploshotArena::playerController;

// The game's "Game" scene, with the log kept so banners can be counted.
class MatchTest : public ArenaTest {
 protected:
  // Compares whole messages, so "level: 1" does not count "level: 10". The count runs from the
  // fixture's construction or from the last log.clear().
  int logged(const std::string& text) const {
    return static_cast<int>(std::count(log.begin(), log.end(), text));
  }
  // A shot sideways, away from the ball: it never scores.
  void miss() { drag({0, -1.5f}); }
  // The ball put into the goal at the +x end, as a finished shot would.
  void score() {
    Ball().transform().setPosition({15.3f, 0, -0.5f});
    step();
    step();
  }
  // The named object must exist and carry a Text component, since both lookups are used directly.
  static std::string Text(const char* name) {
    return GameObject::Find(name)->GetComponent<engine::Text>()->text;
  }

  std::vector<std::string> log;
  // Declared after log on purpose: members are destroyed in reverse order, so the sink that writes
  // into the vector goes first.
  engine::ScopedLogSink logSink{
      [this](engine::LogLevel, const std::string& m) { log.push_back(m); }};
};

TEST_F(MatchTest, AMissCostsOneHealthAfterFiveSecondsAndRebuildsTheSameLevel) {
  startMatch();
  ASSERT_TRUE(playerController::canShoot);
  miss();
  seconds(4.8);
  EXPECT_EQ(GlobalGameManager::playerHealth, 3);
  // 4.8 + 0.3 puts the clock at 5.1 s, just past the five-second deadline.
  seconds(0.3);
  EXPECT_EQ(GlobalGameManager::playerHealth, 2);
  EXPECT_EQ(GameObject::FindWithTag("healthBarUI")->GetComponent<engine::Image>()->sprite,
            "icons/hearts:2:3");
  seconds(2.5);
  EXPECT_EQ(logged("end. here 3"), 1);
  EXPECT_EQ(GlobalGameManager::level, 1);
  // Once for the start of the match and once for the rebuild after the miss.
  EXPECT_EQ(logged("level: 1"), 2);
  EXPECT_TRUE(GameObject::Find("PlayerUnit_1"));
  EXPECT_TRUE(playerController::canShoot);
}

TEST_F(MatchTest, AGoalJustBeforeTheDeadlineStopsTheMissTimer) {
  startMatch();
  miss();
  seconds(4.8);
  score();
  // Runs to about 9.8 s after the shot, well past the deadline the goal has to cancel. A timer
  // still running would take one health.
  seconds(5);
  EXPECT_EQ(GlobalGameManager::playerHealth, 3);
  EXPECT_EQ(GlobalGameManager::level, 2);
  EXPECT_EQ(prefs().GetInt("BestRecord", -1), 1);
  EXPECT_TRUE(playerController::canShoot);
  EXPECT_FALSE(GlobalGameManager::goalHappened);
}

TEST_F(MatchTest, ThreeMissesEndTheMatchOnTheGameEndPanelWithAnInterstitial) {
  GameObject::Create("Ads")->AddComponent<YOTAds_Manager>();
  // Stored before the match is loaded, because the best is read at load. Losing at level 1 stays
  // below 3, so no new-record effect is due.
  prefs().SetInt("BestRecord", 3);
  startMatch();
  for (int attempt = 0; attempt < 3; ++attempt) {
    miss();
    seconds(5.2);
    // The wait for the rebuild is left out after the last miss, so that the checks below catch the
    // moment when the match is finished but the panel is not up yet.
    if (attempt < 2) seconds(2.5);
  }
  EXPECT_EQ(GlobalGameManager::playerHealth, 0);
  EXPECT_TRUE(GlobalGameManager::gameIsFinished);
  EXPECT_FALSE(Active("GameEndPanel"));
  // 5.2 + 0.8 gives 6.0 s after the last shot, by which time the panel has to be showing.
  seconds(0.8);
  EXPECT_TRUE(Active("GameEndPanel"));
  EXPECT_FALSE(Active("NewRecordRay"));
  EXPECT_EQ(Text("EndLevelValue"), "1");
  EXPECT_EQ(Text("EndBestValue"), "3");
  seconds(3);
  EXPECT_EQ(logged("end. here 3"), 2);  // no banner and no new layout on the last miss
  // The start of the match plus the rebuilds after the first two misses.
  EXPECT_EQ(logged("level: 1"), 3);
  // Looks at the last three requests, so earlier ones do not matter. The list must hold at least
  // three entries.
  const std::vector<std::string> tail(adRequests.end() - 3, adRequests.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Yot_show_All_InterstialAdCall", "ShowBanner",
                                            "HideBanner"}));
}

TEST_F(MatchTest, LosingAboveTheStoredBestShowsTheNewRecordEffect) {
  struct Case {
    int storedBest, level;
    bool newRecord;
  };
  // The level must be strictly above the stored best: 5 beats 4, 4 against 4 does not, and 1 beats
  // 0.
  for (Case c : {Case{4, 5, true}, Case{4, 4, false}, Case{0, 1, true}}) {
    prefs().SetInt("BestRecord", c.storedBest);
    startMatch();
    // Set after startMatch to reach the wanted level without playing up to it. With one health
    // left, a single miss ends the match.
    GlobalGameManager::level = c.level;
    GlobalGameManager::playerHealth = 1;
    miss();
    seconds(6.2);
    SCOPED_TRACE("best " + std::to_string(c.storedBest) + ", lost at " + std::to_string(c.level));
    EXPECT_TRUE(Active("GameEndPanel"));
    EXPECT_EQ(Active("NewRecordRay"), c.newRecord);
    EXPECT_EQ(Text("EndBestValue"), std::to_string(c.storedBest));
    EXPECT_EQ(prefs().GetInt("BestRecord", -1), c.storedBest);  // losing stores nothing
  }
}

TEST_F(MatchTest, WinningALevelStoresItOnlyAboveTheBestReadAtLoad) {
  // Pairs of stored best and expected best after winning level 1. The -1 stands for an absent key
  // and must come first, because later rounds leave a value in the store.
  const std::pair<int, int> cases[] = {{-1, 1}, {0, 1}, {4, 4}};
  for (auto [stored, expected] : cases) {
    if (stored >= 0) prefs().SetInt("BestRecord", stored);
    startMatch();
    score();
    seconds(4);
    EXPECT_EQ(prefs().GetInt("BestRecord", -1), expected) << stored;
    EXPECT_EQ(GlobalGameManager::level, 2);
    EXPECT_EQ(logged("level: 2"), 1);
    // Emptied so that the next round again finds "level: 2" exactly once.
    log.clear();
  }
}

TEST_F(MatchTest, OneGoalPerLevelAndNoneAfterAMissOrTheEnd) {
  startMatch();
  score();
  score();  // the ball enters again during the goal sequence
  seconds(4);
  EXPECT_EQ(GlobalGameManager::level, 2);

  // The ball of an attempt already judged a miss cannot score.
  seconds(1);
  miss();
  // Past the verdict at five seconds but before the layout is rebuilt, so score() moves the ball
  // of the lost attempt and not a fresh one.
  seconds(5.2);
  ASSERT_EQ(GlobalGameManager::playerHealth, 2);
  score();
  seconds(4);
  EXPECT_EQ(GlobalGameManager::level, 2);

  // Nor can a ball left on the pitch when the match is over.
  GlobalGameManager::playerHealth = 1;
  miss();
  seconds(5.2);
  ASSERT_TRUE(GlobalGameManager::gameIsFinished);
  score();
  seconds(4);
  EXPECT_EQ(GlobalGameManager::level, 2);
  // Still the 1 stored by the first goal; the two later entries into the goal added nothing.
  EXPECT_EQ(prefs().GetInt("BestRecord", -1), 1);
}

TEST_F(MatchTest, OneUpsGiveHealthBackUpToThree) {
  const std::pair<int, int> cases[] = {{3, 3}, {2, 3}, {1, 2}};
  GlobalGameManager& gm = startMatch();
  for (auto [before, after] : cases) {
    GlobalGameManager::playerHealth = before;
    gm.Eat1Up();
    EXPECT_EQ(GlobalGameManager::playerHealth, after) << before;
  }
}

TEST_F(MatchTest, PlayIsTakenOnceAndTheMatchStartsOneAndAHalfSecondsLater) {
  GlobalGameManager& gm = loadArena();
  gm.ClickOnPlayButton();
  // Pressed again before any time passes. If this press counted too, "level: 1" would be logged
  // twice below.
  gm.ClickOnPlayButton();
  seconds(1.4);
  EXPECT_FALSE(GlobalGameManager::gameIsStarted);
  EXPECT_FALSE(GameObject::FindWithTag("Player"));
  seconds(0.2);
  EXPECT_TRUE(GlobalGameManager::gameIsStarted);
  EXPECT_EQ(logged("level: 1"), 1);
  EXPECT_FALSE(Active("StartMenu"));
  EXPECT_TRUE(Active("HudContent"));
  EXPECT_EQ(Text("LevelValue"), "1");
}

TEST_F(MatchTest, TheSoundSwitchIsStoredAndPausesAllAudio) {
  // Stored before loading, because the scene takes over the sound setting while it loads.
  prefs().SetInt("IsSoundEnabled", 0);
  GlobalGameManager& gm = loadArena();
  auto* icon = GameObject::Find("SoundButton")->GetComponent<engine::Image>();
  EXPECT_TRUE(engine::AudioListener::pause);
  EXPECT_EQ(icon->sprite, "icons/sound_off");
  gm.ClickOnSoundButton();
  EXPECT_FALSE(engine::AudioListener::pause);
  EXPECT_EQ(icon->sprite, "icons/sound_on");
  EXPECT_EQ(prefs().GetInt("IsSoundEnabled", -1), 1);
  gm.ClickOnSoundButton();
  EXPECT_EQ(prefs().GetInt("IsSoundEnabled", -1), 0);
  EXPECT_TRUE(engine::AudioListener::pause);
}

// The pause freezes the match; resuming gives back the scale taken when it
// paused, also when a second pause came on top of the first.
TEST_F(MatchTest, PauseFreezesTheMatchAndResumeGivesTheScaleBack) {
  startMatch();
  auto* pause = GameObject::Find("PauseManager")->GetComponent<KaploshotArena::PauseManager>();
  ASSERT_NE(pause, nullptr);
  pause->PauseGame();
  // The scale is already 0 here. Saving it a second time would make the resume below give back 0
  // and leave the match frozen.
  pause->PauseGame();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  pause->UnPauseGame();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
