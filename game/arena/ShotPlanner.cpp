#include "game/arena/ShotPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace KaploshotArena {

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180;
constexpr float kPowers[] = {3.f, 2.6f, 2.2f};  // drag lengths tried, strongest first
constexpr int kGoalAims = 9;                    // points across the goal mouth
constexpr float kGoalAimReach = 2.f;            // the outermost of them, off the middle
constexpr float kNeighbours[kNeighbourAims] = {0.1f, -0.1f, 0.2f, -0.2f};  // degrees
constexpr float kMaxCut = 78 * kDegree;  // a thinner touch barely moves the ball
constexpr float kCutStep = 2 * kDegree;  // between ball headings of the cut sweep
constexpr float kSweepStep = 2 * kDegree;
// Near misses are worked on by small changes of aim and power.
constexpr int kNearMisses = 6;
constexpr int kRefineRounds = 4;
constexpr float kRefineAims[] = {0.12f, -0.12f, 0.3f, -0.3f};  // degrees
constexpr float kRefinePowers[] = {0.2f, -0.2f, 0.4f, -0.4f};  // drag length

engine::Vec2 Planar(engine::Vec3 v) {
  return {v.x, v.y};
}

engine::Vec2 Turned(engine::Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Where the ball's centre turns back at the two long walls: their inner
// faces less the ball's radius.
struct Banks {
  float low = -6.5f, high = 6.5f;
};

Banks BankLines(const ArenaLayout& layout, float ballRadius) {
  Banks banks{1e9f, -1e9f};
  for (const ArenaPiece& p : layout.pieces) {
    if (p.role != ArenaPiece::Role::Wall || p.shape.kind != engine::ShapeKind::Box) continue;
    if (p.shape.halfExtents.x < 8) continue;  // only the long walls
    if (p.position.y > 0) banks.high = std::max(banks.high, p.position.y - p.shape.halfExtents.y);
    if (p.position.y < 0) banks.low = std::min(banks.low, p.position.y + p.shape.halfExtents.y);
  }
  if (banks.high < 0 || banks.low > 0) return {};
  return {banks.low + ballRadius, banks.high - ballRadius};
}

// Whether a body of `radius` moving from `from` to `to` passes clear of the
// other bodies (all but `skipA` and `skipB`).
bool Clear(const ArenaLayout& layout, engine::Vec2 from, engine::Vec2 to, float radius, int skipA,
           int skipB) {
  const engine::Vec2 way = to - from;
  const float length = glm::length(way);
  if (length < 1e-4f) return true;
  const engine::Vec2 dir = way / length;
  for (std::size_t i = 0; i < layout.bodies.size(); ++i) {
    if (static_cast<int>(i) == skipA || static_cast<int>(i) == skipB) continue;
    const engine::Vec2 c = Planar(layout.bodies[i].position) - from;
    const float along = std::clamp(glm::dot(c, dir), 0.f, length);
    if (glm::length(c - dir * along) < radius + layout.bodies[i].radius) return false;
  }
  return true;
}

struct Candidate {
  Shot shot;
  float cost = 0;  // lower first
};

// The unit's run that makes it touch the ball so that the ball leaves along
// `away`; nothing when the touch would be too thin.
std::optional<engine::Vec2> RunFor(const ArenaBody& u, const ArenaBody& b, engine::Vec2 away,
                                   float& cut, engine::Vec2& contact) {
  const engine::Vec2 pu = Planar(u.position), pb = Planar(b.position);
  contact = pb - away * (u.radius + b.radius);  // the unit's centre at the touch
  const engine::Vec2 run = contact - pu;
  if (glm::length(run) < 1e-3f) return std::nullopt;
  const engine::Vec2 heading = glm::normalize(run);
  cut = std::acos(std::clamp(glm::dot(heading, away), -1.f, 1.f));
  if (cut > kMaxCut) return std::nullopt;
  return heading;
}

// Runs of the unit at the ball that send the ball towards `target`, dearer
// when the unit's way or the ball's is blocked.
void AddRunsAt(const ArenaLayout& layout, int unit, int ball, engine::Vec2 target, float cost,
               std::vector<Candidate>& out) {
  const ArenaBody& u = layout.bodies[static_cast<std::size_t>(unit)];
  const ArenaBody& b = layout.bodies[static_cast<std::size_t>(ball)];
  const engine::Vec2 toTarget = target - Planar(b.position);
  if (glm::length(toTarget) < 1e-3f) return;
  float cut = 0;
  engine::Vec2 contact;
  const auto heading = RunFor(u, b, glm::normalize(toTarget), cut, contact);
  if (!heading) return;
  float penalty = cut / kMaxCut;
  if (!Clear(layout, Planar(u.position), contact, u.radius, unit, ball)) penalty += 2;
  if (!Clear(layout, Planar(b.position), target, b.radius, unit, ball)) penalty += 3;
  for (std::size_t k = 0; k < std::size(kPowers); ++k)
    out.push_back({{unit, -*heading * kPowers[k]}, cost + penalty + 0.6f * static_cast<float>(k)});
}

std::vector<Candidate> Sorted(std::vector<Candidate> out) {
  std::stable_sort(out.begin(), out.end(),
                   [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  return out;
}

// The aimed runs: at points across the goal mouth straight, off one long
// wall, and off both.
std::vector<Candidate> AimedRuns(const ArenaLayout& layout, int ball) {
  std::vector<Candidate> out;
  const float side = layout.goalX >= 0 ? 1.f : -1.f;
  const float goalX = layout.goalX + side * 1.f;
  const Banks banks = BankLines(layout, layout.bodies[static_cast<std::size_t>(ball)].radius);
  const float width = banks.high - banks.low;
  for (int unit : layout.players()) {
    for (int i = 0; i < kGoalAims; ++i) {
      // The middle first, then outwards on alternate sides.
      const float y =
          kGoalAimReach * static_cast<float>((i + 1) / 2) / (kGoalAims / 2) * (i % 2 ? 1.f : -1.f);
      const float offMiddle = 0.3f * std::abs(y) / kGoalAimReach;
      AddRunsAt(layout, unit, ball, {goalX, y}, offMiddle, out);
      AddRunsAt(layout, unit, ball, {goalX, 2 * banks.high - y}, 1 + offMiddle, out);
      AddRunsAt(layout, unit, ball, {goalX, 2 * banks.low - y}, 1 + offMiddle, out);
      AddRunsAt(layout, unit, ball, {goalX, 2 * width + y}, 2.5f + offMiddle, out);
      AddRunsAt(layout, unit, ball, {goalX, -2 * width + y}, 2.5f + offMiddle, out);
    }
  }
  return Sorted(std::move(out));
}

// Every heading the ball can be sent on by a run at it, at full power.
std::vector<Candidate> CutSweep(const ArenaLayout& layout, int ball) {
  std::vector<Candidate> out;
  const ArenaBody& b = layout.bodies[static_cast<std::size_t>(ball)];
  for (int unit : layout.players()) {
    const ArenaBody& u = layout.bodies[static_cast<std::size_t>(unit)];
    const engine::Vec2 line = Planar(b.position) - Planar(u.position);
    if (glm::length(line) < 1e-3f) continue;
    for (float a = -kMaxCut; a <= kMaxCut; a += kCutStep) {
      float cut = 0;
      engine::Vec2 contact;
      if (const auto heading = RunFor(u, b, Turned(glm::normalize(line), a), cut, contact))
        out.push_back({{unit, -*heading * kPowers[0]}, std::abs(a)});
    }
  }
  return Sorted(std::move(out));
}

// Every direction for every unit, nearest the line to the ball first: the
// unit off a wall, or through another body, into the ball.
std::vector<Candidate> Sweep(const ArenaLayout& layout, int ball) {
  std::vector<Candidate> out;
  const engine::Vec2 pb = Planar(layout.bodies[static_cast<std::size_t>(ball)].position);
  const int turns = static_cast<int>(std::round(2 * std::numbers::pi_v<float> / kSweepStep));
  for (int unit : layout.players()) {
    const engine::Vec2 pu = Planar(layout.bodies[static_cast<std::size_t>(unit)].position);
    const engine::Vec2 toBall =
        glm::length(pb - pu) > 1e-3f ? glm::normalize(pb - pu) : engine::Vec2(1, 0);
    for (int k = 0; k < turns; ++k) {
      const float angle = static_cast<float>((k + 1) / 2) * kSweepStep * (k % 2 ? 1.f : -1.f);
      const engine::Vec2 heading = Turned(toBall, angle);
      for (std::size_t p = 0; p < 2; ++p)
        out.push_back({{unit, -heading * kPowers[p * 2]}, std::abs(angle) + static_cast<float>(p)});
    }
  }
  return Sorted(std::move(out));
}

class Search {
 public:
  Search(const ArenaLayout& layout, const PlannerSettings& settings)
      : layout_(layout), settings_(settings), sim_(layout, StepsWithin(layout, settings.seconds)) {}

  // Tries the candidates in order; true once the search may stop.
  bool tryAll(const std::vector<Candidate>& candidates) {
    for (const Candidate& c : candidates) {
      if (finished()) return true;
      consider(c.shot);
    }
    return finished();
  }

  // Small changes of aim and power around the nearest misses so far, the
  // best of each round starting the next.
  bool refine() {
    std::vector<Miss> start = nearest();
    for (int round = 0; round < kRefineRounds && !finished(); ++round) {
      std::vector<Miss> next;
      for (const Miss& m : start) {
        Miss best = m;
        for (const Shot& shot : around(m.shot)) {
          if (finished()) return true;
          const ShotOutcome outcome = consider(shot);
          if (outcome.closestToGoal < best.closestToGoal) best = {shot, outcome.closestToGoal};
        }
        if (best.closestToGoal < m.closestToGoal) next.push_back(best);
      }
      start = std::move(next);
    }
    return finished();
  }

  Plan result() const {
    Plan plan = best_;
    plan.simulated = simulated_;
    return plan;
  }

 private:
  struct Miss {
    Shot shot;
    float closestToGoal;
  };

  bool finished() const {
    return done_ || simulated_ >= settings_.budget ||
           (best_.scores() && simulated_ >= settings_.patience);
  }

  ShotOutcome simulate(const Shot& shot) {
    ++simulated_;
    if (!settings_.input) return sim_.run(shot);
    const engine::Vec2 unit = Planar(layout_.bodies[static_cast<std::size_t>(shot.unit)].position);
    return sim_.run({shot.unit, settings_.input(unit, shot.drag)});
  }

  ShotOutcome consider(const Shot& shot) {
    const ShotOutcome outcome = simulate(shot);
    if (!outcome.goal) {
      misses_.push_back({shot, outcome.closestToGoal});
      if (!best_.scores() && outcome.closestToGoal < best_.outcome.closestToGoal)
        best_ = {shot, outcome, 0, 0};
      return outcome;
    }
    if (settings_.firstGoal) {
      best_ = {shot, outcome, 0, 0};
      done_ = true;
      return outcome;
    }
    const int robustness = neighboursScoring(shot);
    if (!best_.scores() || robustness > best_.robustness ||
        (robustness == best_.robustness && outcome.steps < best_.outcome.steps))
      best_ = {shot, outcome, robustness, 0};
    done_ = best_.robustness >= settings_.robustAt;
    return outcome;
  }

  int neighboursScoring(const Shot& shot) {
    int scoring = 0;
    for (float degrees : kNeighbours)
      if (simulate({shot.unit, Turned(shot.drag, degrees * kDegree)}).goal) ++scoring;
    return scoring;
  }

  // The nearest misses, one for each unit and heading.
  std::vector<Miss> nearest() const {
    std::vector<Miss> sorted = misses_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Miss& a, const Miss& b) {
      return a.closestToGoal < b.closestToGoal;
    });
    std::vector<Miss> out;
    for (const Miss& m : sorted) {
      const bool seen = std::any_of(out.begin(), out.end(), [&](const Miss& o) {
        return o.shot.unit == m.shot.unit &&
               glm::dot(glm::normalize(o.shot.drag), glm::normalize(m.shot.drag)) > 0.99999f;
      });
      if (!seen) out.push_back(m);
      if (static_cast<int>(out.size()) == kNearMisses) break;
    }
    return out;
  }

  std::vector<Shot> around(const Shot& shot) const {
    std::vector<Shot> out;
    for (float degrees : kRefineAims)
      out.push_back({shot.unit, Turned(shot.drag, degrees * kDegree)});
    const float length = glm::length(shot.drag);
    for (float change : kRefinePowers) {
      const float changed = std::clamp(length + change, 0.8f, layout_.maxDragDistance);
      if (changed != length) out.push_back({shot.unit, shot.drag / length * changed});
    }
    return out;
  }

  const ArenaLayout& layout_;
  PlannerSettings settings_;
  ShotSimulator sim_;
  Plan best_;
  std::vector<Miss> misses_;
  int simulated_ = 0;
  bool done_ = false;
};

}  // namespace

Plan PlanShot(const ArenaLayout& layout, const PlannerSettings& settings) {
  const int ball = layout.ball();
  if (ball < 0 || layout.players().empty()) return {};
  Search search(layout, settings);
  search.tryAll(AimedRuns(layout, ball)) || search.refine() ||
      search.tryAll(CutSweep(layout, ball)) || search.refine() ||
      search.tryAll(Sweep(layout, ball)) || search.refine();
  return search.result();
}

}  // namespace KaploshotArena
