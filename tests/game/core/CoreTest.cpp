/*
 * Checks the typed key wrappers of GameConfiguration against the preference store, first through
 * static calls and then by operation name with JSON arguments. The other tests check that an
 * object holding the key components outlives its scene, and that static fields can be found by
 * their text names.
 */
#include <gtest/gtest.h>

#include "engine/core/Binding.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Statics.hpp"
#include "game/core/GameConfiguration.hpp"
#include "game/core/PlayerPrefKeys.hpp"
#include "game/core/Register.hpp"
#include "tests/game/GameTest.hpp"

namespace {

using engine::GameObject;
using engine::World;

class CoreTest : public game_test::GameTest {};

TEST_F(CoreTest, ConfigurationReadsDefaultsForAbsentKeys) {
  EXPECT_EQ(GameConfiguration::GetIntegerKeyValue("Coins"), 0);
  EXPECT_EQ(GameConfiguration::GetFloatKeyValue("Coins"), 0.f);
  // The default is a single space, not an empty string, so an absent key can be told from a stored
  // "".
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("WatchVideoKey"), " ");
}

TEST_F(CoreTest, ConfigurationWritesThroughToTheStore) {
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::CoinsKey, 350);
  GameConfiguration::SetStringKeyValue("WatchVideoKey", "coin");
  GameConfiguration::SetFloatKeyValue("Volume", 0.25f);
  // Reopened between writing and reading, so the values below have to come from what was stored.
  reopenStore();
  // Read with the literal name to pin the text behind CoinsKey: a changed constant would lose
  // sight of values already stored.
  EXPECT_EQ(prefs().GetInt("Coins"), 350);
  EXPECT_EQ(GameConfiguration::GetIntegerKeyValue("Coins"), 350);
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("WatchVideoKey"), "coin");
  EXPECT_EQ(GameConfiguration::GetFloatKeyValue("Volume"), 0.25f);
  // An empty stored string is a value, not an absent key.
  GameConfiguration::SetStringKeyValue("WatchVideoKey", "");
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("WatchVideoKey"), "");
}

// The six wrappers answer by name, as a button or a scenario calls them.
TEST_F(CoreTest, ConfigurationOperationsAreCallableByName) {
  GameObject* holder = GameObject::Create("Keys");
  GameConfiguration& config = *holder->AddComponent<GameConfiguration>();
  // A refused call is reported with the operation's name, and the result then stays a default
  // Json. Setters are called for their effect and their result is ignored.
  const auto call = [&](const char* op, std::vector<engine::Json> args) {
    engine::Json result;
    EXPECT_TRUE(engine::CallOperation(config, op, args, &result)) << op;
    return result;
  };
  call("SetIntegerKeyValue", {"Gems", 12});
  call("SetStringKeyValue", {"SelectedMode", "arena"});
  call("SetFloatKeyValue", {"XP", 2.5});
  EXPECT_EQ(call("GetIntegerKeyValue", {"Gems"}), 12);
  EXPECT_EQ(call("GetStringKeyValue", {"SelectedMode"}), "arena");
  // 2.5 is exact in binary, so it survives the way through float and compares equal. A value such
  // as 0.1 would not.
  EXPECT_EQ(call("GetFloatKeyValue", {"XP"}), 2.5);
  EXPECT_EQ(call("GetStringKeyValue", {"Nothing"}), " ");
  EXPECT_THROW(call("GetIntegerKeyValue", {}), engine::FieldError) << "a missing key is refused";
}

TEST_F(CoreTest, KeyHoldersSurviveSceneChanges) {
  World& world = World::current();
  GameObject* holder = GameObject::Create("Keys");
  // Both components share one object, so this shows that the pair survives, not which of them
  // keeps it alive.
  holder->AddComponent<PlayerPrefKeys>();
  holder->AddComponent<GameConfiguration>();
  frames(1);
  world.unloadScene(world.activeScene());
  frames(1);
  // Compares pointers: the same object has to be there, not a new one with the same name.
  EXPECT_EQ(GameObject::Find("Keys"), holder);
  EXPECT_EQ(holder->scene(), &world.persistentScene());
  EXPECT_EQ(PlayerPrefKeys::UnlockFamilyLevelKey, "UnlockFamilyLevel");
}

// The scenario runner reads and writes class-wide fields by these names.
TEST_F(CoreTest, SharedFieldsAreReachableByName) {
  RegisterCoreComponents(engine::ComponentRegistry::instance());
  // The names are plain text, so renaming a field still compiles and shows up only here. EXPECT
  // lets one run list every missing name.
  for (const char* name :
       {"GlobalScripts.GameStarted", "GlobalScripts.timeOver", "GlobalScripts.CurrLevelIndex",
        "GlobalScripts.gameState", "GlobalScripts.Try", "PlayerPrefKeys.UnlockFootballLevelKey",
        "GameConfiguration.UnlockedFamilyLevel", "GameConfiguration.SelectedEnvironmentKey"})
    EXPECT_NE(engine::Statics::Find(name), nullptr) << name;
  EXPECT_EQ(engine::Statics::Find("GameConfiguration.GiveRewardKey")->get({}), "Rewarded");
}

}  // namespace
