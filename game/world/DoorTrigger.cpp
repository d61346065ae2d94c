/*
 * Runs the opening and closing sequences of up to two door leaves as the player enters and leaves.
 * The sequences run on this trigger, which is why it can stop them all at once.
 */
#include "game/world/DoorTrigger.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"
#include "game/world/Door.hpp"

engine::Ref<DoorTrigger> DoorTrigger::instance;

void DoorTrigger::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("Door_1", Door_1);
  v.field("Door_2", Door_2);
  v.op("DoorOpenOnButtonClick", this, &DoorTrigger::DoorOpenOnButtonClick);
}

void DoorTrigger::Awake() {
  instance = this;
}

void DoorTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) openLeaves();
}

// Whatever is still swinging stops where it is and turns back from there.
void DoorTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Must come before the closing starts, or a leaf still opening would be turned both ways at
  // once.
  StopAllSequences();
  if (Door_1) StartSequence(Door_1->Close());
  if (Door_2) StartSequence(Door_2->Close());
}

void DoorTrigger::DoorOpenOnButtonClick() {
  openLeaves();
}

void DoorTrigger::openLeaves() {
  // Either leaf may be left empty, for a single door.
  if (Door_1) StartSequence(Door_1->Open());
  if (Door_2) StartSequence(Door_2->Open());
}
