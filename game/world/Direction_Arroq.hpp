#pragma once
// A pointer that always faces the current target, the object tagged "target".

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Transform;
}

class Direction_Arroq : public engine::Behaviour {
  HOMEDAY_COMPONENT(Direction_Arroq)
 public:
  engine::Ref<engine::Transform> _target;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void findTarget();
};
