#pragma once
// Tells when the car it sits on drives against the road. Each physics step,
// on the stretch of road nearest the car (within roadWidth), it compares the
// car's direction of travel with the road's: more than maxAngle degrees off,
// at minSpeed or faster, is the wrong way. The state changes only after it
// held for `delay` seconds, so a three-point turn or a swerve does not flash
// the warning; then onWrongWay or onRightWay is raised once. Leaving the
// roads counts as the right way. The roads are read when it starts.

#include "engine/core/Binding.hpp"
#include "engine/core/Component.hpp"
#include "kits/traffic/RoadGraph.hpp"

namespace kits {

class WrongWayDetector final : public engine::Behaviour {
  HOMEDAY_COMPONENT(WrongWayDetector)
 public:
  float roadWidth = 5;
  float maxAngle = 110;  // degrees
  float minSpeed = 1;    // metres per second
  float delay = 0.5f;    // seconds
  engine::Event onWrongWay;
  engine::Event onRightWay;

  bool isWrongWay() const { return wrong_; }

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void reflect(engine::Visitor& v) override;

 private:
  // The way the car goes this step: true wrong, false right, empty when it
  // stands too still to tell.
  std::optional<bool> sample() const;

  RoadGraph roads_;
  engine::Vec3 last_{0, 0, 0};
  bool wrong_ = false;
  float held_ = 0;  // seconds the other state has been seen
};

}  // namespace kits
