#include "kits/traffic/WrongWayDetector.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"

namespace kits {

using engine::Vec3;

void WrongWayDetector::reflect(engine::Visitor& v) {
  v.field("roadWidth", roadWidth);
  v.field("maxAngle", maxAngle);
  v.field("minSpeed", minSpeed);
  v.field("delay", delay);
  v.field("onWrongWay", onWrongWay);
  v.field("onRightWay", onRightWay);
}

void WrongWayDetector::Start() {
  roads_ = RoadGraph::FromScene();
}

// A car shown again somewhere else has not driven there.
void WrongWayDetector::OnEnable() {
  last_ = transform().position();
  held_ = 0;
}

// The car's travel is measured from its own positions, so it works the same
// for a driven body, a frozen one and a car moved by a script.
std::optional<bool> WrongWayDetector::sample() const {
  const float dt = engine::Time::fixedDeltaTime();
  Vec3 moved = transform().position() - last_;
  moved.y = 0;
  if (dt <= 0 || engine::Magnitude(moved) < minSpeed * dt) return std::nullopt;
  const std::optional<RoadGraph::Segment> road = roads_.Nearest(transform().position(), roadWidth);
  if (!road) return false;
  const float cosine = glm::dot(engine::Normalized(moved), road->direction());
  return cosine < std::cos(maxAngle * engine::kDeg2Rad);
}

void WrongWayDetector::FixedUpdate() {
  const std::optional<bool> wrong = sample();
  last_ = transform().position();
  if (!wrong) return;
  if (*wrong == wrong_) {
    held_ = 0;
    return;
  }
  held_ += engine::Time::fixedDeltaTime();
  if (held_ + 1e-5f < delay) return;
  held_ = 0;
  wrong_ = *wrong;
  (wrong_ ? onWrongWay : onRightWay).Invoke();
}

}  // namespace kits
