#include "game/world/TriggerAction.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Text.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/FamilyScene.hpp"

void TriggerAction::reflect(engine::Visitor& v) {
  v.field("IsAnimated", IsAnimated);
  v.field("_animation", _animation);
  v.field("AnimationName", AnimationName);
  v.field("IsTriggerObj", IsTriggerObj);
  v.field("Trigger_Deactive", Trigger_Deactive);
  v.field("Trig_ActiveObj", Trig_ActiveObj);
  v.field("Disable_Obj", Disable_Obj);
  v.field("Enable_Obj", Enable_Obj);
  v.field("TastText", TastText);
  v.field("NextTask", NextTask);
  v.field("IsExitAction", IsExitAction);
  v.field("Disable_Objts", Disable_Objts);
  v.field("Enable_Objts", Enable_Objts);
  v.field("Isspeaking", Isspeaking);
  v.field("textPanel", textPanel);
  v.field("speakdialog", speakdialog);
  v.op("Player_Triggered", this, &TriggerAction::Player_Triggered);
  v.op("startspeak", this, &TriggerAction::startspeak);
}

void TriggerAction::Start() {
  if (IsAnimated && !_animation) _animation = GetComponent<engine::Animator>();
  // A panel wired in the scene is kept. If the search finds none, nothing fails until startspeak
  // needs it.
  if (Isspeaking && !textPanel) {
    textPanel = engine::GameObject::Find("TextPanel");
    n = 0;
  }
}

// A figure whose routing drops this entry (its 2 s guard, a car with no bay
// to drive to) leaves the zone live, to be entered again.
void TriggerAction::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  const auto* figure = other.gameObject().GetComponent<Character_Controller>();
  if (figure && !figure->Takes(gameObject())) return;
  Player_Triggered();
}

void TriggerAction::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player") || !IsExitAction) return;
  // Hiding runs second, so an object in both exit lists ends up hidden.
  world::SetAllActive(Enable_Objts, true, *this, "Enable_Objts");
  world::SetAllActive(Disable_Objts, false, *this, "Disable_Objts");
}

// Each entry starts a series of its own; all of them share the line counter.
void TriggerAction::Player_Triggered() {
  if (IsAnimated) playSwitch();
  // Three lines appear at 0.2, 4.2 and 8.2 s; the call at 12.2 s finds n at 3 and ends the series.
  if (Isspeaking) ScheduleRepeating("startspeak", 0.2f, 4.f, [this] { startspeak(); });
  if (IsTriggerObj) switchTaskObjects();
}

// The last line stays on screen after the series ends.
void TriggerAction::startspeak() {
  // Start is the only place that resets n, so an entry after the last line starts a series that
  // ends at its first call.
  if (n >= speakdialog.Length()) {
    CancelScheduled("startspeak");
    return;
  }
  if (!textPanel)
    throw std::runtime_error("no textPanel set and no active \"TextPanel\" to speak into");
  // The panel's first child must be the object that holds the line's text.
  engine::GameObject& line = textPanel->transform().GetChild(0).gameObject();
  // The text is set before the object is shown, so it does not appear with the previous line.
  family::SetTextInside(line, speakdialog[n]);
  ++n;
  line.SetActive(true);
}

// An animated trigger works once: its box stops taking the mother.
void TriggerAction::playSwitch() {
  _animation->SetBool(AnimationName, true);
  if (auto* box = GetComponent<engine::BoxCollider>())
    box->setEnabled(false);
  else
    engine::Log::Warning(describe() + ": no BoxCollider to retire after the first entry");
}

void TriggerAction::switchTaskObjects() {
  if (Trig_ActiveObj) Trig_ActiveObj->SetActive(true);
  world::SetAllActive(Enable_Obj, true, *this, "Enable_Obj");
  world::SetAllActive(Disable_Obj, false, *this, "Disable_Obj");
  if (Trigger_Deactive) Trigger_Deactive->SetActive(false);
  if (TastText) {
    // The mother tells of the triggers she routes herself.
    if (!Character_Controller::RoutesTrigger(gameObject().name))
      family::TellTaskDone(gameObject().name);
    family::ShowObjective(*TastText, NextTask);
  }
}
