#include "app/stray/WalkPlanner.hpp"

#include <algorithm>
#include <limits>
#include <queue>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/world/Door.hpp"

namespace homeday::stray {
namespace {

// Floor markers stand on the floor; camera spots and the like stand higher.
constexpr float kMarkerTop = 0.6f;
constexpr float kMarkerBottom = -0.3f;
// The walker's two look-ahead heights above her feet, and its reach.
constexpr float kKnee = 0.35f;
constexpr float kWaist = 0.9f;
constexpr float kRadius = 0.3f;
// Legs longer than this are not tried: the town is crossed marker by marker.
constexpr float kLongestLeg = 40;

float Planar(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.z * d.z);
}

bool IsMarker(const engine::GameObject& object) {
  if (object.components().size() != 1) return false;  // the Transform alone
  const std::string_view name = object.name;
  if (name.starts_with("Step") || name == "Trail" || name.starts_with("Dot")) return false;
  const float y = object.transform().position().y;
  return y > kMarkerBottom && y < kMarkerTop;
}

void CollectMarkers(const engine::Transform& t, std::vector<engine::Vec3>& out) {
  if (IsMarker(t.gameObject())) out.push_back(t.position());
  for (const engine::Transform* child : t.children()) CollectMarkers(*child, out);
}

// What the walker walks through: triggers, door leaves and herself; and,
// when `figures` is false, the other figures (capsules), who may step aside.
bool Solid(const engine::RaycastHit& hit, const engine::Transform& walker, bool figures) {
  const engine::Collider* c = hit.collider.get();
  if (!c || c->transform().IsChildOf(walker)) return false;
  if (!figures && dynamic_cast<const engine::CapsuleCollider*>(c)) return false;
  return c->GetComponentInParent<Door>() == nullptr;
}

}  // namespace

WalkPlanner::WalkPlanner() {
  for (engine::GameObject* root : engine::World::current().activeScene().roots())
    if (root) CollectMarkers(root->transform(), markers_);
}

bool WalkPlanner::Clear(const engine::Transform& walker, engine::Vec3 a, engine::Vec3 b) const {
  engine::Vec3 d = b - a;
  d.y = 0;
  const float length = engine::Magnitude(d);
  if (length < 1e-3f) return true;
  if (length > kLongestLeg) return false;
  const engine::Vec3 direction = d / length;
  // The walker's own heights, wherever a marker stands: she walks the floor.
  const engine::Vec3 origin(a.x, walker.position().y, a.z);
  static std::vector<engine::RaycastHit> hits;
  for (const float height : {kKnee, kWaist}) {
    engine::Physics::RaycastAll(origin + engine::Vec3(0, height, 0), direction, hits,
                                length + kRadius, false);
    for (const engine::RaycastHit& hit : hits)
      if (Solid(hit, walker, figures_)) return false;
  }
  return true;
}

bool WalkPlanner::MarkerLeg(const engine::Transform& walker, int a, int b) {
  const auto key = std::minmax(a, b);
  const auto known = legs_.find(key);
  if (known != legs_.end()) return known->second;
  const bool clear = Clear(walker, markers_[a], markers_[b]);
  legs_.emplace(key, clear);
  return clear;
}

// Dijkstra over the markers, the start and the goal; a leg is tested only
// when the search reaches it, and legs between markers are remembered.
// Round the figures standing about first; through them when they fill the
// only way (a doorway), since they step aside or the walker slides past.
std::vector<engine::Vec3> WalkPlanner::Plan(const engine::Transform& walker, engine::Vec3 from,
                                            engine::Vec3 to) {
  engine::Physics::SyncTransforms();
  for (const bool figures : {true, false}) {
    if (figures_ != figures) {
      figures_ = figures;
      legs_.clear();
    }
    std::vector<engine::Vec3> way = Search(walker, from, to);
    if (!way.empty()) return way;
  }
  return {};
}

std::vector<engine::Vec3> WalkPlanner::Search(const engine::Transform& walker, engine::Vec3 from,
                                              engine::Vec3 to) {
  if (Clear(walker, from, to)) return {to};
  const int n = static_cast<int>(markers_.size());
  const int start = n, goal = n + 1;
  const auto at = [&](int i) { return i == start ? from : i == goal ? to : markers_[i]; };
  std::vector<float> dist(n + 2, std::numeric_limits<float>::infinity());
  std::vector<int> previous(n + 2, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  dist[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    if (d > dist[i]) continue;
    if (i == goal) break;
    for (int j = 0; j <= goal; ++j) {
      if (j == i || j == start) continue;
      const float leg = Planar(at(i), at(j));
      if (leg > kLongestLeg || d + leg >= dist[j]) continue;
      const bool clear = (i < n && j < n) ? MarkerLeg(walker, i, j) : Clear(walker, at(i), at(j));
      if (!clear) continue;
      dist[j] = d + leg;
      previous[j] = i;
      open.push({dist[j], j});
    }
  }
  if (previous[goal] < 0) return {};
  std::vector<engine::Vec3> way;
  for (int i = goal; i != start; i = previous[i]) way.push_back(at(i));
  std::reverse(way.begin(), way.end());
  return way;
}

}  // namespace homeday::stray
