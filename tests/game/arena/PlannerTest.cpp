#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>
#include <vector>

#include "game/arena/ArenaCheck.hpp"
#include "game/arena/ArenaLayout.hpp"
#include "game/arena/ShotPlanner.hpp"
#include "game/arena/ShotSimulator.hpp"
#include "tests/game/arena/ArenaFixture.hpp"

namespace {

using arena_test::ArenaTest;
using engine::GameObject;
using engine::Vec2;
using KaploshotArena::Alignment;
using KaploshotArena::ArenaLayout;
using KaploshotArena::GlobalGameManager;
using KaploshotArena::LevelStructure;
using KaploshotArena::MasterLevelManager;
using KaploshotArena::Plan;
using KaploshotArena::playerController;
using KaploshotArena::ShotSimulator;

LevelStructure Record(Vec2 ball, std::vector<Vec2> players, std::vector<Vec2> opponents) {
  LevelStructure r;
  r.LevelAlignment = Alignment::Right;
  r.ballPosition = ball;
  r.playerUnits = static_cast<int>(players.size());
  r.OpponentUnits = static_cast<int>(opponents.size());
  r.playerUnitsPosition.assign(players.begin(), players.end());
  r.OpponentUnitsPosition.assign(opponents.begin(), opponents.end());
  return r;
}

// The ball two units in front of a row of opponents that closes every
// straight way to the goal; the player unit below and behind it.
LevelStructure BlockedStraight() {
  return Record({4, 0}, {{-2, -5}}, {{6.5f, -1.2f}, {6.5f, 0}, {6.5f, 1.2f}});
}

// The player unit at the goal end, the ball in the far corner: no run
// reaches the ball fast enough to carry it the length of the pitch.
LevelStructure OutOfReach() {
  return Record({-12, 5}, {{12, 0}}, {});
}

class PlannerTest : public ArenaTest {
 protected:
  // The arena scene with `record` as the first level's layout.
  MasterLevelManager& arenaWithFirstLevel(const LevelStructure& record) {
    loadArena();
    MasterLevelManager& gen = *MasterLevelManager::GetInstance();
    gen.EasyLevelStructure[0] = record;
    return gen;
  }
};

TEST_F(PlannerTest, FindsTheBankShotWhenTheStraightLineIsBlockedAndTheMatchPlaysItOut) {
  arenaWithFirstLevel(BlockedStraight());
  GlobalGameManager::instance->ClickOnPlayButton();
  seconds(2.6);
  ASSERT_TRUE(playerController::canShoot);

  std::vector<GameObject*> objects;
  const ArenaLayout layout = KaploshotArena::ReadArenaLayout(&objects);
  const Plan plan = KaploshotArena::PlanShot(layout);
  ASSERT_TRUE(plan.scores());
  // The ball goes off a long wall on its way in.
  const ShotSimulator sim(layout, plan.outcome.steps);
  const std::vector<Vec2> path = sim.trace(plan.shot);
  const float widest = std::accumulate(path.begin(), path.end(), 0.f,
                                       [](float m, Vec2 p) { return std::max(m, std::abs(p.y)); });
  EXPECT_GT(widest, 5.5f);

  // Played through the drag, the shot scores when the plan said it would.
  KaploshotArena::DragUnit(*objects[static_cast<std::size_t>(plan.shot.unit)], plan.shot.drag,
                           [this] { step(); });
  int frames = 0;
  for (; frames < 6 * 60 && !GlobalGameManager::goalHappened; ++frames) step();
  EXPECT_TRUE(GlobalGameManager::goalHappened);
  // Frames of 1/60 s against steps of 1/50 s: within two steps.
  EXPECT_NEAR(frames * 5, plan.outcome.steps * 6, 2 * 6);
}

TEST_F(PlannerTest, TheSameShotOnTheSameLayoutPlaysTheSameEveryTime) {
  arenaWithFirstLevel(BlockedStraight()).CreateLevel(0, 0);
  const ArenaLayout layout = KaploshotArena::ReadArenaLayout();
  const KaploshotArena::Shot shot{layout.players()[0], {-2.5f, -1.7f}};
  const ShotSimulator one(layout, 250), other(layout, 250);
  const std::vector<Vec2> first = one.trace(shot);
  EXPECT_EQ(one.trace(shot), first);
  EXPECT_EQ(other.trace(shot), first);
  EXPECT_NE(one.trace({shot.unit, {-2.5f, -1.6f}}), first);
}

TEST_F(PlannerTest, TheCheckReportsALayoutWithoutAWinningShot) {
  arenaWithFirstLevel(OutOfReach());
  const std::vector<KaploshotArena::LevelCheck> rows = KaploshotArena::CheckLevels(1, 2, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, "EasyLevelStructure[0]");
  EXPECT_EQ(rows[0].winnable, 0);
  EXPECT_EQ(rows[0].unwinnableSeeds, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(rows[1].kind, "EasyLevelStructure[1]");
  EXPECT_EQ(rows[1].winnable, 2);

  std::ostringstream table;
  EXPECT_FALSE(KaploshotArena::PrintLevelChecks(rows, table));
  EXPECT_NE(table.str().find("| 1 | EasyLevelStructure[0] | 0/2 | 1 2 |"), std::string::npos);
  EXPECT_NE(table.str().find("| 2 | EasyLevelStructure[1] | 2/2 | - |"), std::string::npos);
  EXPECT_NE(table.str().find("2 of 4 layouts have a winning shot."), std::string::npos);
  EXPECT_NE(table.str().find("The authored record EasyLevelStructure[0] cannot always be won."),
            std::string::npos);
  // The check leaves nothing of its layouts behind.
  EXPECT_TRUE(Tagged("Player").empty());
  EXPECT_TRUE(Tagged("ball").empty());
}

TEST_F(PlannerTest, ALayoutWithoutBallOrPlayerUnitGetsNoShot) {
  loadArena();
  EXPECT_EQ(KaploshotArena::PlanShot(KaploshotArena::ReadArenaLayout()).shot.unit, -1);
}

}  // namespace
