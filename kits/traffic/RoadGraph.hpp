#pragma once
// The roads of the scene as one network, for finding the way and for telling
// which way a road runs. Every TrafficRoute is a chain of waypoints driven in
// its order (round again when it loops); two roads meet where waypoints of
// both lie within joinDistance of each other, and a car may turn from one
// onto the other there, either way.

#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

namespace kits {

class RoadGraph {
 public:
  // The active routes of the current scene.
  static RoadGraph FromScene(float joinDistance = 3);

  struct Segment {
    engine::Vec3 from{0, 0, 0}, to{0, 0, 0};
    float distance = 0;  // from the point asked about, on the ground plane
    // Unit direction of travel, flat.
    engine::Vec3 direction() const;
  };
  // The stretch of road nearest `point` within `maxDistance`, if any.
  std::optional<Segment> Nearest(engine::Vec3 point, float maxDistance) const;

  // The points to drive through from `from`, heading `heading`, to reach
  // `to`, in order, ending with `to` itself: onto the nearest road, along
  // the roads in their direction, and off the road where it passes closest
  // to `to`. Off the road every metre counts six, and joining the road
  // behind the car costs extra, so the way keeps to the roads and sets off
  // forwards. With no roads it is just `to`.
  std::vector<engine::Vec3> Plan(engine::Vec3 from, engine::Vec3 heading, engine::Vec3 to) const;
  // The same into `way`, whose capacity is kept, as are the graph's working
  // lists: a marker planning again every second stays off the heap.
  void Plan(engine::Vec3 from, engine::Vec3 heading, engine::Vec3 to,
            std::vector<engine::Vec3>& way) const;

  int nodeCount() const { return static_cast<int>(nodes_.size()); }

 private:
  struct Edge {
    int to;
    float length;
  };
  void addChain(const std::vector<engine::Vec3>& points, bool loop);
  void join(float joinDistance);
  void link(int a, int b);

  std::vector<engine::Vec3> nodes_;
  std::vector<int> route_;  // which route each node came from
  std::vector<std::vector<Edge>> edges_;
  std::vector<std::pair<int, int>> segments_;  // along the roads only
  // Dijkstra's lists, one entry per node, kept between plans.
  struct Search {
    std::vector<float> cost;
    std::vector<int> previous;
    std::vector<engine::Vec3> entry;
    std::vector<bool> done;
  };
  mutable Search search_;
};

}  // namespace kits
