#pragma once
// A switch pair: the mother walking in shows one object and hides another.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class objectON : public engine::Behaviour {
  HOMEDAY_COMPONENT(objectON)
 public:
  engine::Ref<engine::GameObject> obj1;  // shown
  engine::Ref<engine::GameObject> obj2;  // hidden

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
