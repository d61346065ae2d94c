#include "game/arena/CameraFit.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/render/Camera.hpp"

namespace KaploshotArena {

void CameraFit::reflect(engine::Visitor& v) {
  v.field("halfWidth", halfWidth);
}

void CameraFit::Awake() {
  camera_ = GetComponent<engine::Camera>();
  if (!camera_) {
    engine::Log::Error(describe() + ": no Camera on its object to fit to the screen");
    return;
  }
  authoredSize_ = camera_->orthographicSize;
}

// After every move of the frame, so the frame is drawn and hit-tested with
// the size that fits the screen it is on.
void CameraFit::LateUpdate() {
  if (!camera_) return;
  camera_->orthographicSize = std::max(authoredSize_, halfWidth / camera_->aspect());
}

}  // namespace KaploshotArena
