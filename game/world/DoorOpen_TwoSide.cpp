/*
 * Opens an animated door as soon as the player enters, through the sequence shared with
 * Door_Action, which plays the clip for this side and then deactivates the zone.
 */
#include "game/world/DoorOpen_TwoSide.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "game/world/Door_Action.hpp"

void DoorOpen_TwoSide::reflect(engine::Visitor& v) {
  v.field("_door", _door);
  v.field("innertriger", innertriger);
  v.op("Open", this, &DoorOpen_TwoSide::Open);
  v.op("ResetDoorPosition", this, &DoorOpen_TwoSide::ResetDoorPosition);
}

void DoorOpen_TwoSide::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _this = true;
  Open();
}

void DoorOpen_TwoSide::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) ShowDoorButton(false);
}

void DoorOpen_TwoSide::Open() {
  // The flag is set on entry and not cleared on exit, so a call by name does nothing until the
  // player has been in this zone.
  if (_this) StartSequence("Open_Delay", Open_Delay());
}

engine::Sequence DoorOpen_TwoSide::Open_Delay() {
  return OpenDoorFromTrigger(*this, _door, innertriger);
}

void DoorOpen_TwoSide::ResetDoorPosition() {
  engine::Transform* door = transform().parent();
  if (!door)
    throw std::runtime_error("DoorOpen_TwoSide on '" + name() +
                             "': ResetDoorPosition needs the door as the parent object");
  // The angles are local, so the door returns to its rest pose relative to its own parent.
  door->setLocalEulerAngles({0, 0, 0});
  gameObject().SetActive(false);
}
