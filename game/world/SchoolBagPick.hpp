#pragma once
// A child's school bag: the mother's hand takes it, the flash covers the
// change, the bag shows on the child and the bag on the floor goes.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/world/PropChores.hpp"

class SchoolBagPick : public engine::Behaviour {
  HOMEDAY_COMPONENT(SchoolBagPick)
 public:
  engine::Ref<engine::GameObject> ChildBag;
  world::ObjectList Active_obj;

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
