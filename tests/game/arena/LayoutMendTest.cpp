/*
 * Gives hand-written layouts to MendRandomLayout, which edits the vector in place and returns one
 * line of text per move. The first test compares those lines, in order, with the expected names,
 * looks the moved bodies up by name before and after, and mends the result again to see that
 * nothing more moves. The second test checks where the bodies end up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/arena/LayoutMend.hpp"

namespace {

using engine::Vec2;
using KaploshotArena::LayoutSizes;
using KaploshotArena::MendRandomLayout;
using KaploshotArena::Placement;
using Kind = Placement::Kind;

Placement Player(Vec2 at) {
  return {Kind::Player, "PlayerUnit", at, {}};
}
Placement Ball(Vec2 at) {
  return {Kind::Ball, "Ball", at, {}};
}
Placement Opponent(const char* name, Vec2 at) {
  return {Kind::Opponent, name, at, {}};
}

// Returns the first match, so of two placements named "PlayerUnit" the later one cannot be
// reached. An unknown name fails the test but still returns a position, so the remaining checks
// run.
Vec2 At(const std::vector<Placement>& layout, const std::string& name) {
  for (const Placement& p : layout)
    if (p.name == name) return p.at;
  ADD_FAILURE() << "no " << name;
  return {};
}

TEST(LayoutMendTest, MovesOnlyWhatLeavesNoStraightShot) {
  struct Case {
    const char* what;
    std::vector<Placement> layout;
    std::vector<std::string> moved;  // names, in the order they move
  };
  const Case cases[] = {
      {"open shot: nothing moves",
       {Player({-6, 0}), Ball({4, 0}), Opponent("OpponentUnit", {10, -4.7f})},
       {}},
      {"one opponent guards the goal mouth",
       {Player({-6, 0}), Ball({4, 0}), Opponent("OpponentUnit-2", {8, 0})},
       {"OpponentUnit-2"}},
      {"one opponent stands on the only unit's run",
       {Player({-8, -4}), Ball({4, 0}), Opponent("OpponentUnit-4", {-2, -2})},
       {"OpponentUnit-4"}},
      {"a second unit has an open shot",
       {Player({-8, -4}), Player({-6, 2}), Ball({4, 0}), Opponent("OpponentUnit-4", {-2, -2})},
       {}},
      {"the only unit stands too far off",
       {Player({-12, -5}), Ball({5.5f, 2.25f})},
       {"PlayerUnit"}},
      {"an opponent placed on the unit",
       {Player({-6, 0}), Ball({4, 0}), Opponent("OpponentUnit-5", {-6.8f, 0})},
       {"OpponentUnit-5"}},
      {"the only unit stands at a thin angle to the ball and the goal",
       {Player({-7.38f, -4.81f}), Ball({4.45f, 2.17f}),
        Opponent("OpponentUnit-4", {-3.74f, -3.28f}), Opponent("OpponentUnit-3", {7.14f, 2.54f})},
       {"OpponentUnit-4", "OpponentUnit-3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Placement> layout = c.layout;
    const std::vector<std::string> moves = MendRandomLayout(layout, {});
    // Must stop the test on a mismatch, because the loop below uses the index of one list in the
    // other.
    ASSERT_EQ(moves.size(), c.moved.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
      // The " from (" closes the name, so a longer name with the same beginning does not match.
      EXPECT_TRUE(moves[i].starts_with(c.moved[i] + " from (")) << moves[i];
      EXPECT_NE(At(layout, c.moved[i]), At(c.layout, c.moved[i]));
    }
    // Mended once, a layout has its straight shot and stays as it is.
    std::vector<Placement> again = layout;
    EXPECT_TRUE(MendRandomLayout(again, {}).empty());
  }
}

TEST(LayoutMendTest, AMovedOpponentStaysOnThePitchAndOffTheOtherBodies) {
  // The guard stands between the ball's way and the long wall, so it goes
  // round to the other side of the way; the units nearby stay clear of it.
  std::vector<Placement> layout = {Player({-6, 5}), Ball({4, 5.6f}),
                                   Opponent("OpponentUnit-2", {9, 5.9f}),
                                   Opponent("OpponentUnit-3", {9, 3.2f})};
  const LayoutSizes sizes;
  ASSERT_FALSE(MendRandomLayout(layout, sizes).empty());
  for (const Placement& p : layout) {
    EXPECT_TRUE(p.at.x >= -12 && p.at.x <= 13 && p.at.y >= -6.5f && p.at.y <= 6.5f) << p.name;
    for (const Placement& q : layout) {
      // Entries are told apart by address, not by value. Pairs without an opponent are skipped:
      // the distance from the player unit to the ball is not under test.
      if (&p == &q || p.kind != Kind::Opponent) continue;
      EXPECT_GE(glm::length(p.at - q.at), sizes.opponent + sizes.ball) << p.name << ", " << q.name;
    }
  }
}

}  // namespace
