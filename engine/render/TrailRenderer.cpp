#include "engine/render/TrailRenderer.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

void TrailRenderer::reflect(Visitor& v) {
  v.field("time", time);
  v.field("width", width);
  v.field("startColor", startColor);
  v.field("endColor", endColor);
  v.field("minVertexDistance", minVertexDistance);
  v.field("emitting", emitting);
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  // The newest point follows the object until it has moved minVertexDistance
  // from the last point left behind; then it stays and a new one follows.
  if (headFollows_) history_.pop_back();
  headFollows_ = false;
  while (!history_.empty() && now - history_.front().time > time) history_.pop_front();
  if (!emitting) return;
  const Vec3 here = transform().position();
  if (history_.empty() || Distance(history_.back().position, here) >= minVertexDistance) {
    history_.push_back({here, now});
  } else if (history_.back().position != here) {
    history_.push_back({here, now});
    headFollows_ = true;
  }
}

void TrailRenderer::Clear() {
  history_.clear();
  headFollows_ = false;
}

}  // namespace engine
