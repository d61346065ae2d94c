#include "game/world/Items_Handler.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/Hand_objects.hpp"

namespace {
// What each named item does once in her hand; other items only switch their
// lists and stay where they are.
struct HeldItem {
  const char* name;
  const char* objective;                                // null: the objective stays
  engine::Ref<engine::GameObject> Hand_objects::*held;  // null: nothing shows in her hand
};
constexpr HeldItem kHeldItems[] = {
    {"PetFood", "Please go to the lawn and feed your Cat.", &Hand_objects::petfood},
    {"SnakeCatcher", "please go and kill the snake.", &Hand_objects::cane},
    {"Book", nullptr, nullptr},
};
}  // namespace

void Items_Handler::reflect(engine::Visitor& v) {
  v.field("Item_Name", Item_Name);
  v.field("nextActiveobjects", nextActiveobjects);
  v.field("DeactiveObjects", DeactiveObjects);
  v.op("blinking", this, &Items_Handler::blinking);
  v.op("Offer", this, &Items_Handler::Offer);
}

void Items_Handler::Start() {
  ScheduleRepeating("blinking", 0.5f, 0.5f, [this] { blinking(); });
}

// A held-back item does not take the hand until it is offered.
void Items_Handler::OnTriggerEnter(engine::Collider& other) {
  if (!enabled() || !other.CompareTag("Hand")) return;
  world::HidePickItemButton();
  world::SetAllActive(nextActiveobjects, true, *this, "nextActiveobjects");
  world::SetAllActive(DeactiveObjects, false, *this, "DeactiveObjects");
  takeNamedItem();
}

void Items_Handler::blinking() {
  world::ToggleMesh(gameObject());
}

// Enabling starts the flashing, as the item's first start.
void Items_Handler::Offer() {
  setEnabled(true);
}

void Items_Handler::takeNamedItem() {
  for (const HeldItem& item : kHeldItems) {
    if (Item_Name != item.name) continue;
    gameObject().SetActive(false);
    family::TellTaskDone("took the " + Item_Name);
    if (item.objective) world::SetObjective(item.objective);
    if (item.held) {
      Hand_objects* hand = Hand_objects::ins.get();
      if (!hand) throw std::runtime_error("there is no Hand_objects holder for the " + Item_Name);
      (hand->*item.held)->SetActive(true);
    }
    return;
  }
}
