// The story chain keeps a level's steps in order: what the level shows from
// the start waits hidden for its step, what the story shows early is held
// back, and a step counts as done only once its marker was live and went.

#include <gtest/gtest.h>

#include "game/family/StoryChain.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using family_test::FamilyTest;

class StoryChainTest : public FamilyTest {
 protected:
  // Level 4's chain objects under its level object: the son's bag and car
  // zones shown from the start, the daughter's left for the story to show.
  StoryChain& BuildLevel4(bool withGirlCar = true) {
    Game_Controller& gc = BuildLevel(4);
    GameObject* level = &*gc.Levels[4];
    boyBag = Obj("BoyBagTrigger", level);
    boyCar = Obj("BoyCarTrigger", level);
    girlBag = Hidden("GirlBagTrigger", level);
    if (withGirlCar) girlCar = Hidden("GirlCarTrigger", level);
    bay = Obj("ParkingCarSchool", Obj("Town4", level));
    StoryChain& chain = *Obj("Chain")->AddComponent<StoryChain>();
    frames(1);
    return chain;
  }

  GameObject *boyBag = nullptr, *boyCar = nullptr, *girlBag = nullptr, *girlCar = nullptr,
             *bay = nullptr;
};

TEST_F(StoryChainTest, StepsAheadWaitHiddenAndGoLiveInTurn) {
  StoryChain& chain = BuildLevel4();
  EXPECT_EQ(chain.current(), 0);
  EXPECT_TRUE(boyBag->activeSelf());
  EXPECT_FALSE(boyCar->activeSelf()) << "no getting into the car before the bag";
  EXPECT_FALSE(bay->activeSelf()) << "no school bay before the drive";
  boyBag->SetActive(false);  // its trigger retires itself
  frames(1);
  EXPECT_EQ(chain.current(), 1);
  EXPECT_TRUE(boyCar->activeSelf());
  EXPECT_FALSE(bay->activeSelf());
}

TEST_F(StoryChainTest, AStepTheStoryShowsEarlyIsHeldBackUntilItsTurn) {
  StoryChain& chain = BuildLevel4();
  boyBag->SetActive(false);
  frames(1);
  // The son's car zone shows both of his sister's zones at once.
  boyCar->SetActive(false);
  girlBag->SetActive(true);
  girlCar->SetActive(true);
  frames(1);
  EXPECT_EQ(chain.current(), 2);
  EXPECT_TRUE(girlBag->activeSelf());
  EXPECT_FALSE(girlCar->activeSelf()) << "the daughter boards only with her bag";
  girlBag->SetActive(false);
  frames(1);
  EXPECT_EQ(chain.current(), 3);
  EXPECT_TRUE(girlCar->activeSelf()) << "held back, then shown in its turn";
  EXPECT_TRUE(bay->activeSelf()) << "the bay goes live with the car zone that starts the drive";
}

// Level 5's first bay lies under a level object hidden during the intro:
// hidden is not parked in.
TEST_F(StoryChainTest, AMarkerNeverSeenLiveHasNotHappened) {
  Game_Controller& gc = BuildLevel(5);
  GameObject* schoolBay = Obj("ParkingCarSchool", &*gc.Levels[5]);
  GameObject* homeBay = Hidden("ParkingCarHome");
  StoryChain& chain = *Obj("Chain")->AddComponent<StoryChain>();
  frames(3);
  EXPECT_EQ(chain.current(), 0);
  gc.Levels[5]->SetActive(true);
  frames(1);
  EXPECT_EQ(chain.current(), 0);
  schoolBay->SetActive(false);
  frames(1);
  EXPECT_EQ(chain.current(), 1);
  EXPECT_FALSE(homeBay->activeSelf()) << "left for the story to paint";
}

TEST_F(StoryChainTest, AChainObjectTheSceneLacksIsNamedInTheLog) {
  BuildLevel4(false);
  EXPECT_TRUE(Logged("level 4, step 3: the scene has no \"GirlCarTrigger\""));
}

}  // namespace
