/*
 * Puts a copy of a chosen item on a display point, turns it there, and tracks spending from an
 * in-memory purse. Start hands the first child to SelectedCharacter, which takes the item on show
 * away and records the new copy in ItemSelected; Update then turns that copy each frame. The first
 * child counts as the item on show, so this object's child list and ItemSelected have to agree.
 */
#include "game/shell/Game_Manager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Templates.hpp"
#include "game/shell/SelectorItem.hpp"

namespace {

// Gives null for an item without a SelectorItem; callers then leave it uncentred and unturned.
engine::MeshRenderer* MeshOf(engine::Transform& item) {
  auto* selectorItem = item.gameObject().GetComponent<SelectorItem>();
  return selectorItem ? selectorItem->GetMesh() : nullptr;
}

// The shown item leaves: through its own item component when it has one.
void RemoveItem(engine::Transform& item) {
  if (auto* selectorItem = item.gameObject().GetComponent<SelectorItem>())
    selectorItem->DestroyItem();
  else
    engine::Destroy(&item.gameObject());
}

}  // namespace

void Game_Manager::reflect(engine::Visitor& v) {
  v.field("Level", Level);
  v.field("PosInMainScreen", PosInMainScreen);
  v.field("Coins", Coins);
  v.field("CoinsSpent", CoinsSpent);
  v.field("ItemSelected", ItemSelected);
  v.field("TurnTable", TurnTable);
  v.field("Speed", Speed);
  v.op("SelectedCharacter", this, &Game_Manager::SelectedCharacter);
  v.op("Purchase", this, &Game_Manager::Purchase);
  v.op("ResetPurshase", this, &Game_Manager::ResetPurshase);
  v.op("Children", this, &Game_Manager::Children);
  v.op("ChangeToScene", this, &Game_Manager::ChangeToScene);
  v.op("RotateCurrentItem", this, &Game_Manager::RotateCurrentItem);
}

void Game_Manager::Start() {
  if (hasChild()) SelectedCharacter(&transform().GetChild(0));
}

void Game_Manager::Update() {
  RotateCurrentItem();
}

// The copy is placed so that the centre of its mesh, not its pivot, sits on
// the display point.
void Game_Manager::SelectedCharacter(engine::Ref<engine::Transform> Item) {
  if (hasChild()) RemoveItem(transform().GetChild(0));
  engine::GameObject* copy = engine::Instantiate(Item->gameObject());
  ItemSelected = &copy->transform();
  ItemSelected->SetParent(&transform());
  ItemSelected->SetPositionAndRotation(PosInMainScreen->position(), PosInMainScreen->rotation());
  if (engine::MeshRenderer* mesh = MeshOf(*ItemSelected)) {
    // With the display point at x = 2 and the mesh centre at x = 2.5, the pivot moves to 2 + (2 -
    // 2.5) = 1.5, which brings the centre to 2.
    const engine::Vec3 centre = mesh->bounds().center;
    const engine::Vec3 position = ItemSelected->position();
    if (centre != position)
      ItemSelected->setPosition(PosInMainScreen->position() + (position - centre));
  }
}

void Game_Manager::RotateCurrentItem() {
  if (!hasChild() || !TurnTable || !ItemSelected) return;
  engine::MeshRenderer* mesh = MeshOf(*ItemSelected);
  if (!mesh) return;
  // Turning about the mesh centre keeps the item on the display point even when its pivot lies
  // elsewhere. The frame time makes the turning rate independent of the frame rate.
  ItemSelected->RotateAround(mesh->bounds().center, engine::vec3::up,
                             Speed * engine::Time::deltaTime() * 10.f);
}

void Game_Manager::Purchase(int amount) {
  if (Coins - amount < 0) return;
  Coins -= amount;
  CoinsSpent += amount;
}

// Refunds the running total: 100 coins less a purchase of 30 leaves 70 and 30 spent, and this
// brings back 100 and 0.
void Game_Manager::ResetPurshase() {
  Coins += CoinsSpent;
  CoinsSpent = 0;
}

void Game_Manager::Children(bool state) {
  if (hasChild()) transform().GetChild(0).gameObject().SetActive(state);
}

void Game_Manager::ChangeToScene(std::string SceneName) {
  engine::SceneManager::get().LoadScene(SceneName);
}
