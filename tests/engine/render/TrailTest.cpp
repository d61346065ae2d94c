/*
 * Checks how TrailRenderer keeps its history of points as an object moves, rests, or has its trail
 * switched off. The fixture sets a half-second trail with points at least 0.1 apart, and the tests
 * move the ball and step the World at 60 frames a second. History runs from the oldest point at
 * the front to the newest at the back.
 */
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine::testing {
namespace {

class TrailTest : public RenderTest {
 protected:
  // The base constructor has already reset the World, so the ball is created in the fresh one.
  TrailTest() {
    ball = GameObject::Create("Ball");
    trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
  }
  // One frame per step of `step` along X.
  void move(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      // The move comes before the step, so that the frame's update sees the new position. The call
      // below needs this-> because the parameter hides the method of the same name.
      ball->transform().Translate({step, 0, 0}, Space::World);
      this->frames(1);
    }
  }
  GameObject* ball;
  TrailRenderer* trail;
};

TEST_F(TrailTest, KeepsTheLastSecondsOfTravelWithTheNewestPointAtTheObject) {
  move(12, 0.2f);  // 0.2 s
  ASSERT_GE(trail->history().size(), 10u);
  EXPECT_NEAR(trail->history().back().position.x, ball->transform().position().x, 1e-5f);
  for (std::size_t i = 1; i < trail->history().size(); ++i)
    EXPECT_LT(trail->history()[i - 1].position.x, trail->history()[i].position.x);

  move(60, 0.2f);  // one second more: only the last half second stays
  const auto& h = trail->history();
  EXPECT_LE(h.back().time - h.front().time, trail->time + 1e-6);
  // Points are recorded once per frame, so the kept span may fall short of 0.5 s; two frames of
  // slack put the lower bound near 0.467 s.
  EXPECT_GE(h.back().time - h.front().time, trail->time - 2.0 / 60);
}

TEST_F(TrailTest, SmallMovesMoveTheNewestPointInsteadOfAddingOnes) {
  move(30, 0.01f);  // 0.3 units in 30 frames, 0.1 apart at the least
  // 0.3 units at 0.1 spacing make about four points counting the start; one either way allows for
  // rounding.
  EXPECT_LE(trail->history().size(), 5u);
  EXPECT_GE(trail->history().size(), 3u);
  EXPECT_NEAR(trail->history().back().position.x, ball->transform().position().x, 1e-5f);
}

TEST_F(TrailTest, AStillObjectsTrailShrinksAway) {
  move(10, 0.2f);
  frames(60);  // a second standing still
  // The newest point stays even after the rest have outlived trail->time.
  EXPECT_EQ(trail->history().size(), 1u);
}

TEST_F(TrailTest, SwitchingOffForgetsTheHistorySoAJumpDrawsNoStreak) {
  move(10, 0.2f);
  trail->setEnabled(false);
  EXPECT_TRUE(trail->history().empty());
  ball->transform().setPosition({100, 0, 0});
  frames(5);
  EXPECT_TRUE(trail->history().empty());
  trail->setEnabled(true);
  frames(1);
  ASSERT_EQ(trail->history().size(), 1u);
  // The single point is at the new place, so nothing links it to the positions before the jump.
  EXPECT_EQ(trail->history().front().position, Vec3(100, 0, 0));
}

}  // namespace
}  // namespace engine::testing
