#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/arena/BallManager.hpp"
#include "tests/game/arena/ArenaFixture.hpp"

namespace {

using arena_test::ArenaTest;
using engine::GameObject;
using engine::Rigidbody;
using KaploshotArena::BallManager;
using KaploshotArena::GlobalGameManager;
using KaploshotArena::playerController;

// Level 1 of the game's scene: one unit at (-6, 0), the ball at the centre.
class ShotTest : public ArenaTest {
 protected:
  ShotTest() { startMatch(); }
  static Rigidbody& Body(GameObject& go) { return *go.GetComponent<Rigidbody>(); }
  // The unit's speed just after the impulse has been applied.
  float speedAfterRelease() {
    float top = 0;
    for (int i = 0; i < 3; ++i) {
      step();
      top = std::max(top, engine::Magnitude(Body(Unit()).velocity));
    }
    return top;
  }
};

TEST_F(ShotTest, TheDragLengthSetsTheImpulse) {
  struct Case {
    float length;
    float impulse;  // 0: no shot
  };
  // A release below 0.75 is no shot. Power is 12 per unit of drag up to 3;
  // weak shots lose a quarter.
  for (Case c : {Case{0.7f, 0}, Case{0.8f, 7.92f}, Case{0.85f, 8.415f}, Case{1.0f, 13.2f},
                 Case{3.5f, 39.6f}}) {
    SCOPED_TRACE(c.length);
    GlobalGameManager::playerHealth = 3;  // five shots would end the match
    ASSERT_TRUE(playerController::canShoot);
    drag({0, -c.length});  // pulled down, away from the ball: the unit goes up
    const float mass = Body(Unit()).mass;
    const float speed = speedAfterRelease();
    if (c.impulse == 0) {
      EXPECT_LT(speed, 1e-3f);
      EXPECT_TRUE(playerController::canShoot);
      EXPECT_FALSE(GlobalGameManager::shootHappened);
      continue;
    }
    EXPECT_NEAR(speed, c.impulse / mass, 0.03f * c.impulse / mass);
    EXPECT_GT(Body(Unit()).velocity.y, 0);
    EXPECT_FALSE(playerController::canShoot);
    EXPECT_TRUE(GlobalGameManager::shootHappened);
    // Next attempt: the miss costs health and the layout comes back.
    seconds(7.5);
  }
}

TEST_F(ShotTest, ASecondUnitCannotShootOnceTheFirstHas) {
  drag({-3, 0});
  const engine::Vec3 before = Unit().transform().position();
  playerController* c = Unit().GetComponent<playerController>();
  c->OnMouseUp();  // a second release, as another unit would give
  step();
  EXPECT_FALSE(playerController::canShoot);
  EXPECT_NE(Unit().transform().position(), before);
}

TEST_F(ShotTest, AStraightShotDrivesTheBallIntoTheGoalAndBrakesIt) {
  drag({-3, 0});
  // The ball is hit, spins, and is braked once a goal is in.
  for (int i = 0; i < 120 && !GlobalGameManager::goalHappened; ++i) step();
  ASSERT_TRUE(GlobalGameManager::goalHappened);
  auto* ball = Ball().GetComponent<BallManager>();
  EXPECT_FALSE(ball->isUntouched);
  EXPECT_TRUE(ball->frFlag);
  step();
  EXPECT_EQ(Body(Ball()).drag, 10);
  EXPECT_EQ(Body(Ball()).mass, 10);
  EXPECT_EQ(Ball().transform().position().z, -0.5f);
}

TEST_F(ShotTest, AnUntouchedBallScoresWithoutBeingBraked) {
  Body(Ball()).AddForce({25, 0, 0}, engine::ForceMode::VelocityChange);
  for (int i = 0; i < 120 && !GlobalGameManager::goalHappened; ++i) step();
  ASSERT_TRUE(GlobalGameManager::goalHappened);
  step();
  EXPECT_EQ(Body(Ball()).drag, 0.7f);
  EXPECT_EQ(Body(Ball()).mass, 0.5f);
}

TEST_F(ShotTest, AHitBallSlowsWithMoreDrag) {
  drag({-3, 0.4f});  // a glancing run that knocks the ball off towards a side wall
  for (int i = 0; i < 600; ++i) {
    step();
    if (!Ball().GetComponent<BallManager>()->isUntouched &&
        engine::Magnitude(Body(Ball()).velocity) < 2.4f)
      break;
  }
  ASSERT_FALSE(Ball().GetComponent<BallManager>()->isUntouched);
  ASSERT_FALSE(GlobalGameManager::goalHappened);
  step();
  EXPECT_EQ(Body(Ball()).drag, 2);
}

}  // namespace
