/*
 * Helpers that find their target, check it and change it at once, keeping no state of their own.
 * Those that act on the mother get her through one lookup that throws when she is absent. An empty
 * list entry or a missing pick-up button is logged and the work goes on. A missing controller,
 * panel, objective line or mesh renderer throws before anything has changed.
 */
#include "game/world/PropChores.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/Game_Controller.hpp"

namespace world {

namespace {
// Looks the instance up afresh on each call, so callers get a valid reference and need no null
// check.
Character_Controller& Mother() {
  Character_Controller* mother = Character_Controller::instance.get();
  if (!mother) throw std::runtime_error("there is no mother (Character_Controller) in the scene");
  return *mother;
}
}  // namespace

void SetAllActive(const ObjectList& objects, bool active, const engine::Component& owner,
                  std::string_view listName) {
  for (int i = 0; i < objects.Length(); ++i) {
    // With entries A, empty, B, both A and B switch and index 1 is logged.
    if (engine::GameObject* object = objects[i].get())
      object->SetActive(active);
    else
      engine::Log::Error(owner.describe() + ": " + std::string(listName) + "[" + std::to_string(i) +
                         "] is empty");
  }
}

void Flash() {
  Game_Controller* controller = Game_Controller::instance.get();
  if (!controller)
    throw std::runtime_error("there is no level controller (Game_Controller) to flash");
  // Checked here so that the exception names the object and the field to fill in.
  if (!controller->EmptyPanel)
    throw std::runtime_error("Game_Controller on '" + controller->name() +
                             "' has an empty EmptyPanel");
  controller->Flash();
}

void SetObjective(const std::string& text) {
  Character_Controller& mother = Mother();
  if (!mother.NextObjective)
    throw std::runtime_error("Character_Controller on '" + mother.name() +
                             "' has an empty NextObjective");
  mother.SetObjective(text);
}

// A rig without a pick-up button is logged by name and the pick-up goes on:
// a missing button must not keep the item out of her hand.
void HidePickItemButton() {
  Character_Controller& mother = Mother();
  if (mother.PickItemBtn)
    mother.PickItemBtn->SetActive(false);
  else
    engine::Log::Error("Character_Controller on '" + mother.name() +
                       "' has no PickItemBtn to hide");
}

void ToggleMesh(engine::GameObject& object) {
  auto* mesh = object.GetComponent<engine::MeshRenderer>();
  if (!mesh) throw std::runtime_error(object.describe() + " has no MeshRenderer to blink");
  // Switches the renderer and not the object, which stays active; a second call restores the first
  // state.
  mesh->setEnabled(!mesh->enabled());
}

}  // namespace world
