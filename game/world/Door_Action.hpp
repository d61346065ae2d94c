#pragma once
// A trigger zone at one side of an animated door. The mother walking in shows
// her door button; pressing it opens the door from this side, turns her to the
// knob and swaps the objects the opening reveals. Each side opens once.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
}

// Shows or hides the mother's door button.
void ShowDoorButton(bool visible);

// Plays the opening that matches the side the trigger is on, then retires the
// trigger, so the door opens once from each side.
engine::Sequence OpenDoorFromTrigger(engine::Behaviour& trigger, engine::Ref<engine::Animator> door,
                                     bool innerSide);

class Door_Action : public engine::Behaviour {
  HOMEDAY_COMPONENT(Door_Action)
 public:
  static engine::Ref<Door_Action> instance;

  engine::Ref<engine::Animator> _door;
  engine::Ref<engine::GameObject> door_knob;
  bool innertriger = false;
  engine::List<engine::Ref<engine::GameObject>> ActiveObjs;
  engine::List<engine::Ref<engine::GameObject>> DeactiveObjs;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Open();
  engine::Sequence Open_Delay();

 private:
  void faceKnob(engine::Transform& mother) const;

  bool _this = false;
};
