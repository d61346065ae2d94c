#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "game/arena/ArenaCheck.hpp"
#include "game/arena/ArenaLayout.hpp"
#include "game/arena/ShotPlanner.hpp"
#include "game/arena/ShotSimulator.hpp"
#include "tests/game/arena/ArenaFixture.hpp"

namespace {

using arena_test::ArenaTest;
using engine::Vec2;
using KaploshotArena::Alignment;
using KaploshotArena::ArenaLayout;
using KaploshotArena::LevelStructure;
using KaploshotArena::MasterLevelManager;

class PlannerTest : public ArenaTest {
 protected:
  MasterLevelManager& generator() {
    loadArena();
    return *MasterLevelManager::GetInstance();
  }
};

TEST_F(PlannerTest, Debug) {
  MasterLevelManager& gen = generator();
  gen.CreateLevelFor(17);
  const ArenaLayout layout = KaploshotArena::ReadArenaLayout();
  for (const auto& b : layout.bodies)
    std::printf("body %s r=%.3f (%.2f, %.2f) m=%.1f drag=%.2f\n", b.name.c_str(), b.radius,
                b.position.x, b.position.y, b.mass, b.drag);
  for (const auto& p : layout.pieces)
    std::printf("piece role=%d kind=%d (%.2f, %.2f) half (%.2f %.2f %.2f) r=%.2f h=%.2f\n",
                static_cast<int>(p.role), static_cast<int>(p.shape.kind), p.position.x, p.position.y,
                p.shape.halfExtents.x, p.shape.halfExtents.y, p.shape.halfExtents.z, p.shape.radius,
                p.shape.height);
  std::printf("goalX %.2f\n", layout.goalX);
  KaploshotArena::ShotSimulator sim(layout, 242);
  const int unit = layout.players()[0];
  int goals = 0, n = 0;
  float bestClose = 99;
  for (float power : {3.f, 2.6f, 2.2f})
  for (float deg = -9; deg <= 9; deg += 0.01f) {
    const Vec2 toBall = Vec2(layout.bodies[layout.ball()].position) - Vec2(layout.bodies[unit].position);
    const float a = std::atan2(toBall.y, toBall.x) + deg * 3.14159265f / 180;
    const Vec2 drag = -Vec2(std::cos(a), std::sin(a)) * power;
    auto o = sim.run({unit, drag});
    ++n;
    bestClose = std::min(bestClose, o.closestToGoal);
    if (o.goal) { ++goals; std::printf("GOAL deg %.3f power %.1f steps %d\n", deg, power, o.steps); }
  }
  std::printf("%d goals of %d, closest %.2f\n", goals, n, bestClose);
}

}  // namespace
