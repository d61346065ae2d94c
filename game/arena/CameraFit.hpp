#pragma once
// Keeps the whole pitch in view at any screen shape: the orthographic camera
// it sits on shows at least `halfWidth` world units either side of its
// centre. The size set in the scene frames the pitch at 16:9 and wider
// (between the HUD bar and the banner); a squarer screen (4:3) would cut
// the goals off at the sides, so there the view grows until they fit.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
}

namespace KaploshotArena {

class CameraFit : public engine::Behaviour {
  HOMEDAY_COMPONENT(CameraFit)
 public:
  float halfWidth = 17.3f;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> camera_;
  float authoredSize_ = 0;
};

}  // namespace KaploshotArena
