/*
 * Moves the children in a straight line while one class-wide flag is set, and turns the first
 * contact with the dummy car into the switch to driving. Update picks the goal and steps; the
 * trigger callback ends the walk through board().
 */
#include "game/world/Walk_Handler.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/world/StraightWalk.hpp"

engine::Ref<Walk_Handler> Walk_Handler::instace;
bool Walk_Handler::IsMove = false;

void Walk_Handler::reflect(engine::Visitor& v) {
  v.classField("instace", instace);
  v.classField("IsMove", IsMove);
  StraightWalker::reflect(v);
  v.field("dropOff", dropOff);
}

void Walk_Handler::Awake() {
  instace = this;
}

// Class-wide: the walkers of a scene stand until the car segment sends them.
void Walk_Handler::Start() {
  IsMove = false;
}

void Walk_Handler::Update() {
  if (IsMove) stepTo(goal());
}

// Chosen anew on every step, so showing or hiding the drop-off redirects a walk under way. Without
// a visible drop-off, target must be set.
const engine::GameObject& Walk_Handler::goal() const {
  const engine::GameObject* door = dropOff.get();
  return door && door->activeInHierarchy() ? *door : *target;
}

void Walk_Handler::OnTriggerEnter(engine::Collider& other) {
  if (IsMove && other.gameObject().name == "DummyCar") board();
}

void Walk_Handler::board() {
  // Cleared first: the flag is shared, so walkers touching the car later fail the trigger's check
  // and boarding is not repeated.
  IsMove = false;
  Game_Controller* controller = Game_Controller::instance.get();
  if (!controller) throw std::runtime_error("there is no level controller whose car to board");
  Game_Controller& c = *controller;
  family::PlaceAt(*c.Car, *c.DummyCar);
  c.DriveCar();
  family::Hide(c.StartCamera);
  switchObjects();
  // The school parking told her to wait for them; now they are in.
  if (Character_Controller* mother = Character_Controller::instance.get())
    mother->SetObjective("Drive your children home.");
  engine::Log::Info("Collider");
}
