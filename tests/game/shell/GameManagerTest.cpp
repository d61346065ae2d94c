/*
 * Covers two jobs of Game_Manager: a purse that refuses amounts above its balance, and a turntable
 * that displays a copy of the item chosen through SelectorManager. The items are inactive
 * templates whose mesh lies off the pivot, which lets the tests tell centring by mesh from
 * centring by pivot. A selection passes from the selector to the manager, and a frame later the
 * copy is examined as a child of the turntable.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Register.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/shell/Game_Manager.hpp"
#include "game/shell/Register.hpp"
#include "game/shell/SelectorItem.hpp"
#include "game/shell/SelectorManager.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;

class GameManagerTest : public shell_test::ShellTest {
 protected:
  GameManagerTest() {
    engine::RegisterRenderComponents(engine::ComponentRegistry::instance());
    RegisterShellComponents(engine::ComponentRegistry::instance());
  }
  // An item whose mesh sits 1 unit above its pivot.
  static engine::Transform* Item(const std::string& name) {
    GameObject* item = Obj(name, nullptr, false);
    item->AddComponent<SelectorItem>();
    GameObject* mesh = Obj("Mesh", item);
    mesh->transform().setLocalPosition({0, 1, 0});
    mesh->AddComponent<engine::MeshRenderer>();
    return &item->transform();
  }
};

TEST_F(GameManagerTest, PurseSpendsOnlyWhatItHasAndResets) {
  auto* gm = Obj("Turntable")->AddComponent<Game_Manager>();
  gm->Coins = 100;
  // From 100 coins, 30 leaves 70, 80 is refused, 70 empties the purse exactly and 1 is refused at
  // zero. The accepted amounts add up to the 100 in CoinsSpent.
  const std::pair<int, int> purchases[] = {{30, 70}, {80, 70}, {70, 0}, {1, 0}};
  for (auto [amount, left] : purchases) {
    gm->Purchase(amount);
    EXPECT_EQ(gm->Coins, left) << amount;
  }
  EXPECT_EQ(gm->CoinsSpent, 100);
  gm->ResetPurshase();
  EXPECT_EQ(gm->Coins, 100);
  EXPECT_EQ(gm->CoinsSpent, 0);
}

TEST_F(GameManagerTest, ShowsACentredCopyAndReplacesTheLastOne) {
  GameObject* point = Obj("Display");
  point->transform().setPosition({5, 0, 2});
  GameObject* table = Obj("Turntable");
  auto* gm = table->AddComponent<Game_Manager>();
  gm->PosInMainScreen = &point->transform();
  auto* selector = Obj("Selector")->AddComponent<SelectorManager>();
  selector->gameManager = gm;
  selector->items = {Item("Red"), Item("Blue")};

  selector->Select(0);
  frames(1);
  ASSERT_TRUE(gm->ItemSelected);
  EXPECT_EQ(gm->ItemSelected->parent(), &table->transform());
  // Measured at the mesh bounds, because the pivot lies below the mesh and must miss the display
  // point when the item is centred.
  const engine::Vec3 centre =
      gm->ItemSelected->gameObject().GetComponent<SelectorItem>()->GetMesh()->bounds().center;
  EXPECT_NEAR(glm::distance(centre, engine::Vec3(5, 0, 2)), 0, 1e-4);

  selector->Select(1);
  frames(1);
  // A single child shows that the red copy was removed and not merely hidden.
  ASSERT_EQ(table->transform().childCount(), 1);
  EXPECT_EQ(table->transform().GetChild(0).gameObject().name, "Blue(Clone)");

  // Spinning turns the item about its mesh centre, which stays put.
  gm->TurnTable = true;
  frames(30);
  const engine::Vec3 after =
      gm->ItemSelected->gameObject().GetComponent<SelectorItem>()->GetMesh()->bounds().center;
  EXPECT_NEAR(glm::distance(after, engine::Vec3(5, 0, 2)), 0, 1e-3);
  // Without this check an item that never turned would also pass the centre test.
  EXPECT_GT(std::abs(gm->ItemSelected->eulerAngles().y), 1.f);
}

}  // namespace
