#include "kits/character/ThirdPersonCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"

namespace kits {

float ThirdPersonCamera::verticalOffset = 20;

void ThirdPersonCamera::reflect(engine::Visitor& v) {
  v.classField("verticalOffset", verticalOffset);
  v.field("target", target);
  v.field("distance", distance);
  v.field("pivotHeight", pivotHeight);
  v.field("headingFollow", headingFollow);
  v.field("minDistance", minDistance);
}

void ThirdPersonCamera::LateUpdate() {
  const engine::Transform* followed = target.get();
  if (!followed) return;
  const float heading = followedHeading(*followed, transform().eulerAngles().y);
  const engine::Quat view = engine::Euler(verticalOffset, heading, 0);
  const engine::Vec3 pivot = followed->position() + engine::vec3::up * pivotHeight;
  const engine::Vec3 back = -(view * engine::vec3::forward);
  transform().SetPositionAndRotation(pivot + back * clearDistance(pivot, back), view);
}

void ThirdPersonCamera::OnEnable() {
  behindNext_ = true;
}

// While the figure walks, the heading turns towards the way it faces; a camera
// just switched on, or whose figure was just put somewhere, starts behind it.
float ThirdPersonCamera::followedHeading(const engine::Transform& followed, float heading) {
  const engine::Vec3 now = followed.position();
  const float moved = hasLast_ ? glm::length(now - lastTargetPosition_) : 0.f;
  const bool placed = behindNext_ || moved > kPlacedDistance;
  lastTargetPosition_ = now;
  hasLast_ = true;
  behindNext_ = false;
  if (headingFollow <= 0) return heading;
  const float wanted = followed.eulerAngles().y;
  if (placed) return wanted;
  if (moved <= 1e-4f) return heading;
  const float delta = std::remainder(wanted - heading, 360.f);
  const float step = headingFollow * engine::Time::deltaTime();
  return heading + std::clamp(delta, -step, step);
}

// The camera is a body, not a point: rays from the pivot along the camera's
// edges as well as its middle keep a wall beside the line of sight from
// filling half the picture. Trigger zones (task spots, doorways) are not
// walls and never pull the camera in.
float ThirdPersonCamera::clearDistance(engine::Vec3 pivot, engine::Vec3 back) const {
  const engine::Vec3 side = glm::normalize(glm::cross(back, engine::vec3::up)) * kCameraRadius;
  const engine::Vec3 lift = engine::vec3::up * kCameraRadius;
  const engine::Vec3 origins[] = {pivot, pivot + side, pivot - side, pivot + lift, pivot - lift};
  engine::RaycastHit hit;
  if (!engine::Physics::RaycastParallel(origins, back, hit, distance, false)) return distance;
  return std::max(minDistance, hit.distance - 0.25f);
}

}  // namespace kits
