#pragma once
// A trigger zone that swings up to two hinged leaves open while the mother is
// inside and closes them as she leaves; a button can open them too.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Door;

class DoorTrigger : public engine::Behaviour {
  HOMEDAY_COMPONENT(DoorTrigger)
 public:
  static engine::Ref<DoorTrigger> instance;

  engine::Ref<Door> Door_1;
  engine::Ref<Door> Door_2;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void DoorOpenOnButtonClick();

 private:
  void openLeaves();
};
