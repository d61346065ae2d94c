// The countdown of the family level and the self-contained level clock.

#include <gtest/gtest.h>

#include "game/family/TimeController.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using family_test::FamilyTest;

class ClockTest : public FamilyTest {};

const engine::Color kRed{1, 0, 0, 1};

TEST_F(ClockTest, CountdownWaitsForPlayThenShowsMinutesAndSeconds) {
  Game_Controller& gc = BuildLevel(0, 2, 125);
  frames(1);
  seconds(3);
  EXPECT_EQ(timer->time, 125.f);  // not started yet
  gc.Game_Start();
  frames(1);
  EXPECT_EQ(timer->TimeDisplay->text, "2:05");
  seconds(64.9);
  // 125 - 64.9 leaves about 60.1 s, shown as 1:00. Another 0.2 s leaves about 59.9, shown as 0:59,
  // so fractions are dropped and not rounded.
  EXPECT_EQ(timer->TimeDisplay->text, "1:00");
  seconds(0.2);
  EXPECT_EQ(timer->TimeDisplay->text, "0:59");
}

TEST_F(ClockTest, LastThirtySecondsTurnRedAndHurryUnlessAPanelIsUp) {
  Game_Controller& gc = StartLevel(0, 2, 31);
  // Leaves 30.5 s, just above the limit; one more second leaves 29.5, just below it.
  seconds(0.5);
  EXPECT_NE(timer->TimeDisplay->color, kRed);
  EXPECT_FALSE(timer->HurryupSound->activeSelf());
  seconds(1);
  EXPECT_EQ(timer->TimeDisplay->color, kRed);
  EXPECT_TRUE(timer->HurryupSound->activeSelf());
  // Shows one panel at a time. The sound must come back after each, otherwise the next panel would
  // be tested against a clock that is already silent.
  for (auto* panel : {&gc.FailedPanel, &gc.CompletedPanel, &gc.LevelSkipPanel, &gc.PausePanel}) {
    (*panel)->SetActive(true);
    frames(1);
    EXPECT_FALSE(timer->HurryupSound->activeSelf()) << (*panel)->name;
    (*panel)->SetActive(false);
    frames(1);
    EXPECT_TRUE(timer->HurryupSound->activeSelf()) << (*panel)->name;
  }
  // Quiet again in the last half second, and the time-up sound takes over.
  seconds(timer->time - 0.4);
  // About 0.4 s is left, however many frames the panel loop used, so the silence comes before
  // time-up and not from it.
  EXPECT_FALSE(timer->HurryupSound->activeSelf());
  seconds(0.5);
  EXPECT_TRUE(Timer::timeup);
  EXPECT_TRUE(timer->timeupSound->activeSelf());
  EXPECT_TRUE(timer->TimeupPanel->activeSelf());
  EXPECT_TRUE(Game_Controller::isfailed);
}

TEST_F(ClockTest, TimeUpInOneLevelDoesNotStopTheNext) {
  StartLevel(0, 0, 1);
  seconds(1.2);
  ASSERT_TRUE(Timer::timeup);
  engine::World::Reset();
  StartLevel(1, 0, 20);
  // timeup is static and was true at the end of the first level, so starting a level has to clear
  // it.
  EXPECT_FALSE(Timer::timeup);
  seconds(2);
  EXPECT_EQ(timer->TimeDisplay->text, "0:18");
}

TEST_F(ClockTest, ALevelWithoutAnAllowanceCostsOneErrorAndKeepsTheTimer) {
  Game_Controller& gc = BuildLevel(0);
  (void)gc;
  // Drops whatever building the level reported, so the count below belongs to the second timer
  // alone.
  errors.clear();
  GameObject* other = Hidden("OtherCountdown");
  auto* short_ = other->AddComponent<Timer>();
  short_->LevelsTime = {60};
  // LevelsTime holds one entry, so level 3 has no allowance. Both are set before the object is
  // activated, since activation triggers the lookup.
  LevelSelectionHandler::Level_No = 3;
  other->SetActive(true);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(Timer::timemanager, short_);
}

class TimeControllerTest : public FamilyTest {
 protected:
  // Wires the clock on an inactive object and activates it last, so that its start-up finds the
  // labels and times in place.
  TimeController& Build(int allowance) {
    GameObject* host = Hidden("LevelClock");
    auto& clock = *host->AddComponent<TimeController>();
    clock.timecounterText = Label("ClockText");
    clock.TimeUptext = Label("TimeUpText", Hidden("TimeUpBox"));
    // Switched off itself, not just through its parent, so a later activeSelf() proves that the
    // clock turned it on.
    clock.TimeUptext->gameObject().SetActive(false);
    clock.timeToCompleteLevels = {300, allowance};
    // Picks the second entry of timeToCompleteLevels, the allowance, and not the 300.
    clock.remainder = 1;
    host->SetActive(true);
    return clock;
  }
};

TEST_F(TimeControllerTest, ShowsALeadingZeroAndRedBelowTwentySeconds) {
  struct Case {
    int allowance;
    const char* text;
    bool red;
  };
  // Red depends on the seconds part and not on the whole time: 307 s shows 05:07 and is red, while
  // 80 s shows 01:20 and is not.
  for (const Case c : {Case{65, "01:05", true}, Case{307, "05:07", true}, Case{80, "01:20", false},
                       Case{119, "01:59", false}}) {
    SCOPED_TRACE(c.allowance);
    engine::World::Reset();
    TimeController& clock = Build(c.allowance);
    frames(1);
    EXPECT_EQ(clock.timecounterText->text, c.text);
    EXPECT_EQ(clock.timecounterText->color == kRed, c.red);
  }
}

TEST_F(TimeControllerTest, AttackModeAfterTenSecondsAndTimeOverBelowZero) {
  TimeController& clock = Build(12);
  seconds(9.9);
  EXPECT_FALSE(TimeController::isAttackMode);
  seconds(0.2);
  EXPECT_TRUE(TimeController::isAttackMode);
  // The waits add up to 11.8 s of the 12; the next 0.3 s takes the clock below zero.
  seconds(1.7);
  EXPECT_FALSE(TimeController::isTimeOver);
  seconds(0.3);
  EXPECT_TRUE(TimeController::isTimeOver);
  EXPECT_TRUE(clock.TimeUptext->gameObject().activeSelf());
  EXPECT_EQ(clock.TimeUptext->text, "Time's Up You Are Late ");
  const float stopped = clock.timeToCompleteLevel;
  seconds(1);
  EXPECT_EQ(clock.timeToCompleteLevel, stopped);  // stops below zero
  clock.starton_failtime();
  // The restart grants a fixed 10 s instead of the level's 12 and clears both flags.
  EXPECT_EQ(clock.timeToCompleteLevel, 10.f);
  EXPECT_FALSE(TimeController::isTimeOver);
  EXPECT_FALSE(TimeController::isAttackMode);
}

TEST_F(TimeControllerTest, PausedClockHolds) {
  TimeController& clock = Build(40);
  // Lets the clock run for a frame first, so the pause holds one already under way. Exact equality
  // is right below because nothing may be subtracted.
  frames(1);
  TimeController::isGamePaused = true;
  const float held = clock.timeToCompleteLevel;
  seconds(3);
  EXPECT_EQ(clock.timeToCompleteLevel, held);
}

}  // namespace
