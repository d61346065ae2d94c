/*
 * Forwards the selector's operations to the Game_Manager it references, which must be set in the
 * scene before any of them runs.
 */
#include "game/shell/SelectorManager.hpp"

#include "engine/core/Reflect.hpp"
#include "game/shell/Game_Manager.hpp"

void SelectorManager::reflect(engine::Visitor& v) {
  v.field("gameManager", gameManager);
  v.field("items", items);
  v.op("Select", this, &SelectorManager::Select);
  v.op("Buy", this, &SelectorManager::Buy);
  v.op("ResetPurchases", this, &SelectorManager::ResetPurchases);
}

void SelectorManager::Select(int index) {
  // The index counts from 0 and must lie within the items list.
  gameManager->SelectedCharacter(items[index]);
}

void SelectorManager::Buy(int price) {
  gameManager->Purchase(price);
}

void SelectorManager::ResetPurchases() {
  gameManager->ResetPurshase();
}
