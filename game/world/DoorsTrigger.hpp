#pragma once
// A door with its own animator that stands open while the mother or a child
// is inside its trigger.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
}

class DoorsTrigger : public engine::Behaviour {
  HOMEDAY_COMPONENT(DoorsTrigger)
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  static bool opensFor(const engine::Collider& other);

  engine::Ref<engine::Animator> anim;
};
