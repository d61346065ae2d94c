#pragma once
// A directional light: shines along its object's forward (+Z) direction.

#include "engine/core/Component.hpp"
#include "engine/core/Reflect.hpp"

namespace engine {

class Light final : public Behaviour {
  HOMEDAY_COMPONENT(Light)
 public:
  Color color = Color::white();
  float intensity = 1;

  void reflect(Visitor& v) override;
  Vec3 direction() const;
  // The first enabled light on an active object; null when there is none.
  static Light* sun();
};

}  // namespace engine
