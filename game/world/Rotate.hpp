#pragma once
// Spins its object about its own axes by speed × Direct degrees every frame.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class Rotate : public engine::Behaviour {
  HOMEDAY_COMPONENT(Rotate)
 public:
  float speed = 0;
  engine::Vec3 Direct{0, 0, 0};

  void reflect(engine::Visitor& v) override;
  void Update() override;
};
