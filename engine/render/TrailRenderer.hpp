#pragma once
// A ribbon behind a moving object. While enabled it keeps the positions its
// object passed through in the last `time` seconds (scaled time); the
// renderer draws them as a camera-facing strip from startColor at the
// object to endColor at the tail. Disabling it forgets the history, so a
// teleported object does not draw a streak when the trail comes back.

#include <deque>

#include "engine/core/Component.hpp"
#include "engine/core/Reflect.hpp"

namespace engine {

class TrailRenderer final : public Behaviour {
  HOMEDAY_COMPONENT(TrailRenderer)
 public:
  struct Point {
    Vec3 position;
    double time;  // when it was recorded
  };

  float time = 5;  // seconds a point lives
  float width = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void reflect(Visitor& v) override;
  void LateUpdate() override;
  void OnDisable() override { Clear(); }

  void Clear();
  // Oldest first; the last point is where the object was this frame.
  const std::deque<Point>& history() const { return history_; }

 private:
  std::deque<Point> history_;
  bool headFollows_ = false;  // the last point moves with the object
};

}  // namespace engine
