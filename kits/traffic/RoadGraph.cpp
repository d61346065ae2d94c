#include "kits/traffic/RoadGraph.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "kits/traffic/TrafficRoute.hpp"

namespace kits {

using engine::Vec3;

namespace {

constexpr float kOffRoadFactor = 6;  // joining or leaving the road costs this × the straight line
constexpr float kTurnBackCost = 15;  // metres' worth for joining the road behind the car
constexpr float kMergeAhead = 5;     // metres

Vec3 Flat(Vec3 v) {
  return {v.x, 0, v.z};
}

float FlatDistance(Vec3 a, Vec3 b) {
  return engine::Magnitude(Flat(b - a));
}

// Metres along a-b of the point of the segment nearest p, on the ground plane.
float Along(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = Flat(b - a);
  const float length = engine::Magnitude(ab);
  return length > 0 ? std::clamp(glm::dot(Flat(p - a), ab) / length, 0.f, length) : 0.f;
}

Vec3 PointAlong(Vec3 a, Vec3 b, float metres) {
  const float length = FlatDistance(a, b);
  return length > 0 ? engine::Lerp(a, b, std::min(metres / length, 1.f)) : a;
}

Vec3 Closest(Vec3 p, Vec3 a, Vec3 b) {
  return PointAlong(a, b, Along(p, a, b));
}

// Where a car at p joins the road a-b: a little past the nearest point, so
// it merges at a slant instead of turning square onto the road.
Vec3 MergePoint(Vec3 p, Vec3 a, Vec3 b) {
  return PointAlong(a, b, Along(p, a, b) + kMergeAhead);
}

// Distance on the ground plane from p to the segment a-b.
float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  return FlatDistance(p, Closest(p, a, b));
}

}  // namespace

Vec3 RoadGraph::Segment::direction() const {
  const Vec3 d = Flat(to - from);
  return engine::Magnitude(d) > 1e-5f ? engine::Normalized(d) : Vec3(0, 0, 0);
}

RoadGraph RoadGraph::FromScene(float joinDistance) {
  RoadGraph graph;
  int route = 0;
  for (const TrafficRoute* road : engine::GameObject::FindObjectsOfType<TrafficRoute>()) {
    std::vector<Vec3> points;
    for (int i = 0; i < road->count(); ++i) points.push_back(road->point(i));
    graph.addChain(points, road->loop);
    graph.route_.resize(graph.nodes_.size(), route++);
  }
  graph.join(joinDistance);
  return graph;
}

void RoadGraph::addChain(const std::vector<Vec3>& points, bool loop) {
  const int first = nodeCount();
  for (const Vec3& p : points) nodes_.push_back(p);
  edges_.resize(nodes_.size());
  const int n = static_cast<int>(points.size());
  for (int i = 0; i + 1 < n || (loop && n > 1 && i < n); ++i) {
    const int a = first + i, b = first + (i + 1) % n;
    edges_[a].push_back({b, FlatDistance(nodes_[a], nodes_[b])});
    segments_.emplace_back(a, b);
  }
}

void RoadGraph::join(float joinDistance) {
  for (int a = 0; a < nodeCount(); ++a)
    for (int b = a + 1; b < nodeCount(); ++b)
      if (route_[a] != route_[b] && FlatDistance(nodes_[a], nodes_[b]) <= joinDistance) {
        link(a, b);
        link(b, a);
      }
}

void RoadGraph::link(int a, int b) {
  edges_[a].push_back({b, FlatDistance(nodes_[a], nodes_[b])});
}

std::optional<RoadGraph::Segment> RoadGraph::Nearest(Vec3 point, float maxDistance) const {
  std::optional<Segment> best;
  for (const auto& [a, b] : segments_) {
    const float d = SegmentDistance(point, nodes_[a], nodes_[b]);
    if (d <= maxDistance && (!best || d < best->distance)) best = Segment{nodes_[a], nodes_[b], d};
  }
  return best;
}

std::vector<Vec3> RoadGraph::Plan(Vec3 from, Vec3 heading, Vec3 to) const {
  std::vector<Vec3> way;
  Plan(from, heading, to, way);
  return way;
}

void RoadGraph::Plan(Vec3 from, Vec3 heading, Vec3 to, std::vector<Vec3>& way) const {
  const int n = nodeCount();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float>& cost = search_.cost;
  std::vector<int>& previous = search_.previous;
  std::vector<Vec3>& entry = search_.entry;
  std::vector<bool>& done = search_.done;
  cost.assign(n, inf);
  previous.assign(n, -1);
  entry.assign(n, Vec3(0));
  done.assign(n, false);
  const Vec3 ahead = Flat(heading);
  // The price of getting onto the road at p and driving on from there.
  const auto joining = [&](Vec3 p) {
    const Vec3 there = Flat(p - from);
    return kOffRoadFactor * engine::Magnitude(there) +
           (glm::dot(there, ahead) < 0 ? kTurnBackCost : 0.f);
  };
  // Every stretch of road is a way on, a little past the point nearest the car.
  for (const auto& [a, b] : segments_) {
    const Vec3 p = MergePoint(from, nodes_[a], nodes_[b]);
    const float c = joining(p) + FlatDistance(p, nodes_[b]);
    if (c < cost[b]) {
      cost[b] = c;
      entry[b] = p;
    }
  }
  // Dijkstra; the networks of a level are a few dozen waypoints.
  for (int round = 0; round < n; ++round) {
    int u = -1;
    for (int i = 0; i < n; ++i)
      if (!done[i] && cost[i] < inf && (u < 0 || cost[i] < cost[u])) u = i;
    if (u < 0) break;
    done[u] = true;
    for (const Edge& e : edges_[u])
      if (cost[u] + e.length < cost[e.to]) {
        cost[e.to] = cost[u] + e.length;
        previous[e.to] = u;
      }
  }
  // Every stretch is also a way off, at the point nearest the target: after
  // driving to its start, or straight along it from where the car joins it.
  float best = kOffRoadFactor * FlatDistance(from, to);  // no road at all
  way.assign(1, to);
  for (const auto& [a, b] : segments_) {
    const Vec3 q = Closest(to, nodes_[a], nodes_[b]);
    const float leaving = kOffRoadFactor * FlatDistance(q, to);
    if (const float c = cost[a] + FlatDistance(nodes_[a], q) + leaving; c < best) {
      best = c;
      way.clear();
      for (int i = a;; i = previous[i]) {
        way.push_back(nodes_[i]);
        if (previous[i] < 0) {
          way.push_back(entry[i]);
          break;
        }
      }
      std::reverse(way.begin(), way.end());
      way.insert(way.end(), {q, to});
    }
    const Vec3 p = MergePoint(from, nodes_[a], nodes_[b]);
    if (Along(p, nodes_[a], nodes_[b]) <= Along(q, nodes_[a], nodes_[b]))
      if (const float c = joining(p) + FlatDistance(p, q) + leaving; c < best) {
        best = c;
        way = {p, q, to};
      }
  }
}

}  // namespace kits
