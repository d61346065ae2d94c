#pragma once
// An image that fills up once, at `Speed` of its whole per second.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
}

class FillImage : public engine::Behaviour {
  HOMEDAY_COMPONENT(FillImage)
 public:
  float Speed = 0;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Image> img;
  bool isFill = false;
};
