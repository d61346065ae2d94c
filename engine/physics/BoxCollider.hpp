#pragma once
#include "engine/physics/Collider.hpp"

namespace engine {

// A box of `size` around `center`, in the object's local frame.
class BoxCollider final : public Collider {
  HOMEDAY_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};
  void reflect(Visitor& v) override;
  ScaledShape scaledShape(Vec3 scale) const override;
};

}  // namespace engine
