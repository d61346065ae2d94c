/*
 * Switches the mesh of `FoodBox` on and off through a repeating task begun in Start; the name,
 * price and wrong mark are only exposed to reflection here.
 */
#include "game/world/FoodItem.hpp"

#include "engine/core/Reflect.hpp"
#include "game/world/PropChores.hpp"

int FoodItem::CollectedItem = 0;

void FoodItem::reflect(engine::Visitor& v) {
  v.classField("CollectedItem", CollectedItem);
  v.field("FoodBox", FoodBox);
  v.field("WrongItem", WrongItem);
  v.field("ItemName", ItemName);
  v.field("ItemPrice", ItemPrice);
  v.op("blinking", this, &FoodItem::blinking);
}

void FoodItem::Start() {
  ScheduleRepeating("blinking", 0.5f, 0.5f, [this] { blinking(); });
}

void FoodItem::blinking() {
  world::ToggleMesh(*FoodBox);
}
