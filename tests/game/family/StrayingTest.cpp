// The level controller against a player who strays: a pause that stops the
// walker and the car however she got in, the walking controls held by every
// pause, talk and cut-scene and given back as the story left them, a car
// put away by a pause or a time-up and brought back ready to drive, and a won
// level that a later time-up cannot fail.

#include <gtest/gtest.h>

#include "engine/input/InputInjector.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "kits/character/ThirdPersonController.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using engine::InputInjector;
using engine::KeyCode;
using engine::Vec3;
using family_test::FamilyTest;

class StrayingTest : public FamilyTest {
 protected:
  // The mother walks from the keys, on flat ground, gated by the walking controls.
  void MakeMotherWalk(Game_Controller& gc) {
    GameObject* ground = Obj("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    GameObject& mother = *gc.PlayerMother;
    auto* capsule = mother.AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    walker = mother.AddComponent<kits::ThirdPersonController>();
    walker->controls = &*gc.PlayerCanvas;
    mother.transform().setPosition({0, 0, 0});
    frames(2);
  }
  // The car she drives: a body at `at`, rolling.
  engine::Rigidbody& CarAt(Game_Controller& gc, Vec3 at) {
    gc.Car->transform().setPosition(at);
    auto* body = gc.Car->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    return *body;
  }
  Vec3 MotherAt(const Game_Controller& gc) const { return gc.PlayerMother->transform().position(); }

  kits::ThirdPersonController* walker = nullptr;
};

TEST_F(StrayingTest, KeysWalkNobodyBehindThePausePanelAndWalkAgainAfterResume) {
  Game_Controller& gc = StartLevel(0);
  MakeMotherWalk(gc);
  InputInjector::KeyDown(KeyCode::W);
  seconds(0.5);
  const Vec3 paused = MotherAt(gc);
  EXPECT_GT(engine::Magnitude(paused), 0.5f) << "the key walks her before the pause";
  gc.Pause();
  EXPECT_FALSE(gc.PlayerCanvas->enabled()) << "the walking controls do not show over the panel";
  seconds(2);
  EXPECT_LT(engine::Magnitude(MotherAt(gc) - paused), 1e-3f) << "a held key walks nobody";
  gc.Resume();
  EXPECT_TRUE(gc.PlayerCanvas->enabled());
  seconds(0.5);
  EXPECT_GT(engine::Magnitude(MotherAt(gc) - paused), 0.5f) << "RESUME gives the walk back";
  InputInjector::KeyUp(KeyCode::W);
}

// The story goes on behind the panel; the controls come back as it left them,
// and only once nothing else holds them.
TEST_F(StrayingTest, WalkingControlsComeBackAsTheStoryLeftThem) {
  struct Case {
    const char* what;
    bool before, duringPause, afterResume;
  };
  for (const Case c :
       {Case{"untouched", true, true, true}, Case{"taken meanwhile", true, false, false},
        Case{"given back meanwhile", false, true, true},
        Case{"untouched while off", false, false, false}}) {
    SCOPED_TRACE(c.what);
    engine::World::Reset();
    Game_Controller& gc = StartLevel(1);
    gc.StartCamera->SetActive(false);
    gc.SetWalkingControls(c.before);
    gc.Pause();
    gc.SetWalkingControls(c.duringPause);
    frames(2);
    EXPECT_FALSE(gc.PlayerCanvas->enabled());
    gc.Resume();
    EXPECT_EQ(gc.PlayerCanvas->enabled(), c.afterResume);
  }
}

TEST_F(StrayingTest, CutScenesAndHoldersKeepTheWalkingControlsAndTheClock) {
  Game_Controller& gc = StartLevel(1);
  frames(1);
  ASSERT_TRUE(gc.PlayerCanvas->enabled());
  // A cut-scene camera that forgot to take the controls still takes them.
  gc.StartCamera->SetActive(true);
  frames(1);
  EXPECT_FALSE(gc.PlayerCanvas->enabled());
  const float standing = timer->time;
  seconds(3);
  EXPECT_EQ(timer->time, standing) << "the clock waits while the player cannot play";
  gc.StartCamera->SetActive(false);
  frames(1);
  EXPECT_TRUE(gc.PlayerCanvas->enabled());
  EXPECT_LT(timer->time, standing);
  // A holder (a talk, a companion) keeps them until it lets go, even past a pause.
  auto& talk = *Obj("Talk")->AddComponent<Character_Controller>();
  gc.HoldWalkingControls(talk, true);
  gc.Pause();
  gc.Resume();
  EXPECT_FALSE(gc.PlayerCanvas->enabled());
  const float talking = timer->time;
  seconds(1);
  EXPECT_EQ(timer->time, talking);
  gc.HoldWalkingControls(talk, false);
  EXPECT_TRUE(gc.PlayerCanvas->enabled());
  seconds(1);
  EXPECT_LT(timer->time, talking);
}

// However she got in (the level start, a car zone, the children boarding),
// a pause puts the car away standing still and RESUME brings it back where it
// stood, ready to drive; a boarding behind the panel waits for RESUME too.
TEST_F(StrayingTest, PauseParksTheCarHoweverSheGotInAndResumeBringsItBack) {
  for (const bool boardedDuringPause : {false, true}) {
    SCOPED_TRACE(boardedDuringPause ? "boarded behind the panel" : "driving when paused");
    engine::World::Reset();
    Game_Controller::isCarActive = false;
    Game_Controller& gc = StartLevel(4);
    engine::Rigidbody& body = CarAt(gc, {5, 0, 5});
    if (boardedDuringPause) gc.Pause();
    gc.DriveCar();
    EXPECT_TRUE(Game_Controller::isCarActive) << "a car zone's boarding counts as driving";
    if (!boardedDuringPause) {
      EXPECT_TRUE(gc.Car->activeSelf());
      body.velocity = {0, 0, 8};
      gc.Pause();
    }
    EXPECT_FALSE(gc.Car->activeSelf());
    EXPECT_FALSE(gc.CarController->activeSelf());
    EXPECT_TRUE(body.isKinematic);
    seconds(2);
    gc.Resume();
    EXPECT_TRUE(gc.Car->activeSelf());
    EXPECT_TRUE(gc.CarController->activeSelf());
    EXPECT_FALSE(body.isKinematic);
    EXPECT_EQ(body.velocity, Vec3(0, 0, 0)) << "it starts again from a stand";
    EXPECT_EQ(gc.Car->transform().position(), Vec3(5, 0, 5));
  }
}

TEST_F(StrayingTest, ContinueAfterATimeUpBringsBackTheCarSheDroveHoweverSheGotIn) {
  struct Case {
    const char* what;
    bool driving;
  };
  for (const Case c : {Case{"driving", true}, Case{"on foot", false}}) {
    SCOPED_TRACE(c.what);
    engine::World::Reset();
    Game_Controller::isCarActive = false;
    Game_Controller& gc = StartLevel(6, 2, 3);
    engine::Rigidbody& body = CarAt(gc, {1, 0, 2});
    if (c.driving) gc.DriveCar();
    seconds(3.2);
    ASSERT_TRUE(Timer::timeup);
    EXPECT_FALSE(gc.Car->activeSelf());
    EXPECT_FALSE(gc.CarController->activeSelf());
    gc.Level_Resumed();
    EXPECT_EQ(gc.Car->activeSelf(), c.driving);
    EXPECT_EQ(gc.CarController->activeSelf(), c.driving);
    if (c.driving) {
      EXPECT_FALSE(body.isKinematic) << "ready to drive";
    }
    EXPECT_EQ(gc.Car->transform().position(), Vec3(1, 0, 2));
  }
}

TEST_F(StrayingTest, AWonLevelIsNotLostToTheClock) {
  AddAdManager();
  Game_Controller& gc = StartLevel(2, 2, 3);
  seconds(1);
  gc.LevelWon();  // the last step; its closing scene plays on
  adRequests.clear();
  seconds(5);
  EXPECT_FALSE(Timer::timeup);
  EXPECT_FALSE(Game_Controller::isfailed);
  EXPECT_FALSE(gc.watchvideoPanel->activeSelf());
  EXPECT_FALSE(gc.LevelFailedSound->isPlaying());
  EXPECT_FALSE(Requested("Yot_show_All_InterstialAdCall")) << "no fail interstitial";
  const int coins = Coins();
  gc.LevelCompleted();
  gc.LevelCompleted();
  EXPECT_EQ(Coins(), coins + 500) << "one completion, one payment";
}

// A last step that lands just after the time ran out (a hit on its way)
// keeps the win: the offer goes, no complete panel stands on top of it.
TEST_F(StrayingTest, AWinLandingJustAfterTheTimeUpTakesTheOfferAway) {
  Game_Controller& gc = StartLevel(6, 2, 1);
  seconds(1.2);
  ASSERT_TRUE(Game_Controller::isfailed);
  ASSERT_TRUE(gc.watchvideoPanel->activeSelf());
  gc.LevelCompleted();
  EXPECT_FALSE(Game_Controller::isfailed);
  EXPECT_FALSE(gc.watchvideoPanel->activeSelf());
  EXPECT_FALSE(timer->TimeupPanel->activeSelf());
  seconds(2.1);
  EXPECT_TRUE(gc.CompletedPanel->activeSelf());
  EXPECT_FALSE(gc.watchvideoPanel->activeSelf());
}

// The press whose hit will empty the bar stops the clock at once.
TEST_F(StrayingTest, TheLastAttackStopsTheClockBeforeItsHitLands) {
  Game_Controller& gc = StartLevel(6, 2, 1.5f);
  gc.snakeHealthBar->fillAmount = 0.25f;
  gc.snakeAttack();
  seconds(3);
  EXPECT_FALSE(Timer::timeup);
  EXPECT_EQ(gc.snakeHealthBar->fillAmount, 0.f);
  EXPECT_TRUE(gc.LevelCompMsg->activeSelf() || gc.CompletedPanel->activeSelf());
}

}  // namespace
