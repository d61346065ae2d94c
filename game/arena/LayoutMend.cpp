#include "game/arena/LayoutMend.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace KaploshotArena {

namespace {

constexpr float kGoalLineX = 14;
constexpr float kMouthAims[] = {0.f, -0.8f, 0.8f, -1.6f, 1.6f};  // across the goal mouth
// An opponent nearer a way than this beyond touching blocks it; one moved
// aside ends up three times as far.
constexpr float kMargin = 0.15f;
constexpr float kMinX = -12, kMaxX = 13, kMinY = -6.5f, kMaxY = 6.5f;  // where layouts stand
constexpr int kRounds = 3;
// Touches thinner than these send the ball too slow: the first is asked
// for, the second taken when no unit stands right for the first.
constexpr float kMaxCuts[] = {35 * 3.14159265f / 180, 50 * 3.14159265f / 180};
constexpr float kReachMargin = 1.3f;  // reach against way: spin and glancing touches cost some

using Kind = Placement::Kind;

float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2& nearest) {
  const engine::Vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f) : 0.f;
  nearest = a + ab * t;
  return glm::length(p - nearest);
}

// A way from `from` to `to` that a body needs `clearance` around.
struct Way {
  engine::Vec2 from, to;
  float clearance;
};

std::vector<Placement*> Blockers(std::vector<Placement>& placements, const Way& way) {
  std::vector<Placement*> out;
  for (Placement& p : placements) {
    engine::Vec2 nearest;
    if (p.kind == Kind::Opponent &&
        DistanceToSegment(p.at, way.from, way.to, nearest) < way.clearance + kMargin)
      out.push_back(&p);
  }
  return out;
}

std::string Text(engine::Vec2 v) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
  return text;
}

float Radius(const LayoutSizes& sizes, Kind kind) {
  return kind == Kind::Player ? sizes.player : kind == Kind::Ball ? sizes.ball : sizes.opponent;
}

bool Free(const std::vector<Placement>& placements, const Placement& moved, engine::Vec2 at,
          const LayoutSizes& sizes) {
  if (at.x < kMinX || at.x > kMaxX || at.y < kMinY || at.y > kMaxY) return false;
  return std::none_of(placements.begin(), placements.end(), [&](const Placement& other) {
    return &other != &moved &&
           glm::length(other.at - at) < Radius(sizes, other.kind) + Radius(sizes, moved.kind);
  });
}

// Moves the opponent straight away from the way until it is clear of it, or
// past the way to its other side where that side has no room, staying on the
// pitch and off the other bodies where it can.
void MoveAside(std::vector<Placement>& placements, Placement& p, const Way& way,
               const LayoutSizes& sizes, std::vector<std::string>& moves) {
  engine::Vec2 nearest;
  DistanceToSegment(p.at, way.from, way.to, nearest);
  engine::Vec2 away = p.at - nearest;
  if (glm::length(away) < 1e-4f) {
    const engine::Vec2 along = way.to - way.from;
    away = {-along.y, along.x};
  }
  away = glm::normalize(away);
  const float clear = way.clearance + 3 * kMargin;
  const engine::Vec2 here = nearest + away * clear, there = nearest - away * clear;
  const engine::Vec2 before = p.at;
  if (Free(placements, p, here, sizes))
    p.at = here;
  else if (Free(placements, p, there, sizes))
    p.at = there;
  else
    p.at = {std::clamp(here.x, kMinX, kMaxX), std::clamp(here.y, kMinY, kMaxY)};
  moves.push_back(p.name + " from " + Text(before) + " to " + Text(p.at));
}

// How far a run of `run` metres that touches the ball at `cut` sends it.
float Reach(const LayoutSizes& sizes, float run, float cut) {
  const float unit = std::max(0.f, sizes.launch - sizes.unitDrag * run);
  const float ball = sizes.transfer * unit * std::cos(cut);
  const float fast = std::max(0.f, ball - sizes.brakeSpeed) / sizes.ballDrag;
  return fast + std::min(ball, sizes.brakeSpeed) / sizes.brakeDrag;
}

// The longest run after which a touch at `cut` still sends the ball `need`
// metres: the inverse of Reach while the ball runs faster than the brake speed.
float LongestRun(const LayoutSizes& sizes, float need, float cut) {
  const float ball =
      (need - sizes.brakeSpeed / sizes.brakeDrag) * sizes.ballDrag + sizes.brakeSpeed;
  return (sizes.launch - ball / (sizes.transfer * std::cos(cut))) / sizes.unitDrag;
}

// A straight shot: a player unit's run to the touch that sends the ball at
// a point of the goal mouth, and the ball's way there.
struct Shot {
  Placement* player;
  Way run, ball;
  float cut;    // between the run and the ball's way, radians
  float reach;  // how far the ball goes, against how far it must
};

std::vector<Shot> StraightShots(std::vector<Placement>& placements, engine::Vec2 b,
                                const LayoutSizes& sizes, float maxCut) {
  std::vector<Shot> out;
  for (Placement& p : placements) {
    if (p.kind != Kind::Player) continue;
    for (float y : kMouthAims) {
      const engine::Vec2 target{kGoalLineX, y};
      const engine::Vec2 heading = glm::normalize(target - b);
      const engine::Vec2 touch = b - heading * (sizes.player + sizes.ball);
      if (glm::length(touch - p.at) < 1e-3f) continue;
      const float cut =
          std::acos(std::clamp(glm::dot(glm::normalize(touch - p.at), heading), -1.f, 1.f));
      if (cut > maxCut) continue;
      const float reach =
          Reach(sizes, glm::length(touch - p.at), cut) / (kReachMargin * glm::length(target - b));
      out.push_back({&p,
                     {p.at, touch, sizes.player + sizes.opponent},
                     {b, target, sizes.ball + sizes.opponent},
                     cut,
                     reach});
    }
  }
  return out;
}

std::size_t BlockerCount(std::vector<Placement>& placements, const Shot& shot) {
  return Blockers(placements, shot.run).size() + Blockers(placements, shot.ball).size();
}

// With no straight shot in reach, the player unit of the one that comes
// nearest moves along its run until that shot reaches.
void BringIntoReach(std::vector<Placement>& placements, engine::Vec2 b, const LayoutSizes& sizes,
                    float maxCut, std::vector<std::string>& moves) {
  const std::vector<Shot> shots = StraightShots(placements, b, sizes, maxCut);
  const auto best = std::max_element(
      shots.begin(), shots.end(), [](const Shot& x, const Shot& y) { return x.reach < y.reach; });
  if (best == shots.end() || best->reach >= 1) return;
  const engine::Vec2 run = best->run.to - best->run.from;
  const float need = kReachMargin * glm::length(best->ball.to - best->ball.from);
  const float longest = std::max(0.f, 0.98f * LongestRun(sizes, need, best->cut));
  const engine::Vec2 before = best->player->at;
  best->player->at = best->run.to - glm::normalize(run) * std::min(longest, glm::length(run));
  moves.push_back(best->player->name + " from " + Text(before) + " to " + Text(best->player->at));
}

// Opponents placed on top of another body move off it, away from its centre.
void SeparateOverlaps(std::vector<Placement>& placements, const LayoutSizes& sizes,
                      std::vector<std::string>& moves) {
  for (Placement& p : placements) {
    if (p.kind != Kind::Opponent) continue;
    for (const Placement& other : placements) {
      const float apart = Radius(sizes, p.kind) + Radius(sizes, other.kind) + kMargin;
      const engine::Vec2 gap = p.at - other.at;
      if (&other == &p || glm::length(gap) >= apart) continue;
      const engine::Vec2 away = glm::length(gap) > 1e-4f ? glm::normalize(gap) : engine::Vec2(0, 1);
      const engine::Vec2 before = p.at;
      p.at = other.at + away * (apart + kMargin);
      if (!Free(placements, p, p.at, sizes)) p.at = other.at - away * (apart + kMargin);
      p.at = {std::clamp(p.at.x, kMinX, kMaxX), std::clamp(p.at.y, kMinY, kMaxY)};
      moves.push_back(p.name + " from " + Text(before) + " to " + Text(p.at));
    }
  }
}

// The open shot, or else the one with the fewest blockers and the squarest
// touch, whose blockers move aside; a few rounds, as a move can block another way.
void OpenOne(std::vector<Placement>& placements, const std::vector<Shot>& shots,
             const LayoutSizes& sizes, std::vector<std::string>& moves) {
  for (int round = 0; round < kRounds; ++round) {
    const Shot* best = nullptr;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const Shot& shot : shots) {
      const std::size_t blockers = BlockerCount(placements, shot);
      if (blockers == 0) return;
      if (blockers < fewest || (blockers == fewest && shot.cut < best->cut)) {
        fewest = blockers;
        best = &shot;
      }
    }
    if (!best) return;
    for (const Way* way : {&best->run, &best->ball})
      for (Placement* p : Blockers(placements, *way)) MoveAside(placements, *p, *way, sizes, moves);
  }
}

}  // namespace

std::vector<std::string> MendRandomLayout(std::vector<Placement>& placements,
                                          const LayoutSizes& sizes) {
  std::vector<std::string> moves;
  const auto ball = std::find_if(placements.begin(), placements.end(),
                                 [](const Placement& p) { return p.kind == Kind::Ball; });
  if (ball == placements.end()) return moves;
  SeparateOverlaps(placements, sizes, moves);
  for (float maxCut : kMaxCuts) {
    if (StraightShots(placements, ball->at, sizes, maxCut).empty()) continue;
    BringIntoReach(placements, ball->at, sizes, maxCut, moves);
    std::vector<Shot> shots = StraightShots(placements, ball->at, sizes, maxCut);
    std::erase_if(shots, [](const Shot& s) { return s.reach < 1; });
    OpenOne(placements, shots, sizes, moves);
    break;
  }
  return moves;
}

}  // namespace KaploshotArena
