/*
 * Opens an animated door at the player's request and holds the helpers it shares with
 * DoorOpen_TwoSide. Entering the zone arms it and shows the button; Open, reached by name or
 * through the game-wide OpenAllDoors signal, then starts the timed opening, turns the mother and
 * swaps the listed objects. Leaving hides the button only.
 */
#include "game/world/Door_Action.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/world/PropChores.hpp"

void ShowDoorButton(bool visible) {
  Character_Controller* mother = Character_Controller::instance.get();
  // A missing mother or button is logged and skipped, so the calling trigger carries on.
  if (!mother) {
    engine::Log::Error("door button: there is no mother (Character_Controller) in the scene");
    return;
  }
  engine::GameObject* button = mother->DoorButton.get();
  if (!button) {
    engine::Log::Error("door button: Character_Controller on '" + mother->name() +
                       "' has an empty DoorButton");
    return;
  }
  button->SetActive(visible);
}

// The zone goes about 1.1 s after the call: 0.1 s before the clip starts and 1 s after. The wait
// comes first because the sequence runs on the trigger that it deactivates at the end.
engine::Sequence OpenDoorFromTrigger(engine::Behaviour& trigger, engine::Ref<engine::Animator> door,
                                     bool innerSide) {
  co_await engine::WaitForSeconds{0.1f};
  door->Play(innerSide ? "DoorInside" : "DoorOutside");
  co_await engine::WaitForSeconds{1.f};
  trigger.gameObject().SetActive(false);
}

engine::Ref<Door_Action> Door_Action::instance;

void Door_Action::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("_door", _door);
  v.field("door_knob", door_knob);
  v.field("innertriger", innertriger);
  v.field("ActiveObjs", ActiveObjs);
  v.field("DeactiveObjs", DeactiveObjs);
  v.op("Open", this, &Door_Action::Open);
}

void Door_Action::OnEnable() {
  // Paired with the disconnect in OnDisable, so a retired zone no longer answers the signal, whose
  // handler holds this object.
  Game_Controller::OpenAllDoors().Connect(*this, [this] { Open(); });
}

void Door_Action::OnDisable() {
  Game_Controller::OpenAllDoors().Disconnect(*this);
}

void Door_Action::Awake() {
  instance = this;
}

void Door_Action::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _this = true;
  ShowDoorButton(true);
}

// The trigger stays armed: a later press of the button anywhere still opens it.
void Door_Action::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) ShowDoorButton(false);
}

void Door_Action::Open() {
  // The signal reaches all connected zones, and this check leaves only those the player has
  // entered to respond.
  if (!_this) return;
  StartSequence("Open_Delay", Open_Delay());
  faceKnob(Character_Controller::instance->transform());
  world::SetAllActive(ActiveObjs, true, *this, "ActiveObjs");
  world::SetAllActive(DeactiveObjs, false, *this, "DeactiveObjs");
}

engine::Sequence Door_Action::Open_Delay() {
  return OpenDoorFromTrigger(*this, _door, innertriger);
}

// Turns the mother to the knob and keeps her upright: only her yaw survives.
void Door_Action::faceKnob(engine::Transform& mother) const {
  if (door_knob) mother.LookAt(door_knob->transform());
  // Looking at a knob above or below her origin also pitches her: angles of (12, 90, 0) become (0,
  // 90, 0). With no knob set she keeps her heading and is still levelled.
  const engine::Vec3 euler = mother.eulerAngles();
  if (euler.x != 0) mother.setEulerAngles({0, euler.y, 0});
}
