#pragma once
// A way on foot through the family scene for the stray bot: straight legs
// between the scene's floor markers (the spots its levels stand figures and
// bots at), each leg clear of solid geometry along the two rays the walker
// itself looks ahead with (waist and knee). Door leaves are left out, since
// a door opens as she walks up; a block that keeps a door shut is not.

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace homeday::stray {

class WalkPlanner {
 public:
  // The markers are collected once per level play, inactive levels included.
  WalkPlanner();

  // Waypoints from `from` to `to` (`to` last) for `walker`; empty when no way is found.
  std::vector<engine::Vec3> Plan(const engine::Transform& walker, engine::Vec3 from,
                                 engine::Vec3 to);
  // The scene's solid geometry changed (a door block went): legs are tested afresh.
  void Forget() { legs_.clear(); }

 private:
  std::vector<engine::Vec3> Search(const engine::Transform& walker, engine::Vec3 from,
                                   engine::Vec3 to);
  bool Clear(const engine::Transform& walker, engine::Vec3 a, engine::Vec3 b) const;
  bool MarkerLeg(const engine::Transform& walker, int a, int b);

  std::vector<engine::Vec3> markers_;
  std::map<std::pair<int, int>, bool> legs_;  // tested with figures_ as it is
  bool figures_ = true;                       // the other figures count as solid
};

}  // namespace homeday::stray
