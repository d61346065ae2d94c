#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/Register.hpp"
#include "engine/core/Statics.hpp"
#include "engine/render/Register.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Register.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Register.hpp"
#include "game/family/Register.hpp"
#include "game/services/Register.hpp"
#include "game/shell/Register.hpp"
#include "game/world/Register.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;
using engine::World;

// The game's own scene and template files, with every component they use.
class MenuScenesTest : public shell_test::ShellTest {
 protected:
  MenuScenesTest() {
    auto& registry = engine::ComponentRegistry::instance();
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterRenderComponents(registry);
    RegisterCoreComponents(registry);
    RegisterFamilyComponents(registry);
    RegisterWorldComponents(registry);
    RegisterServicesComponents(registry);
    RegisterShellComponents(registry);
    YOTAds_Manager::YotInstance.reset();
    engine::SceneManager::get().loadBuildList();
  }
  // Runs headless frames until `scene` is active; returns the game time then.
  double RunUntilScene(const std::string& scene, double limit) {
    while (World::current().activeScene().name() != scene && World::current().time().time < limit)
      frames(1);
    return World::current().time().time;
  }
};

// The menus' scenes (with the templates they use) build with the shell's
// components; ctest's validate.* entries check every game file with all of them.
TEST_F(MenuScenesTest, MenuScenesAreValid) {
  std::vector<std::filesystem::path> files;
  for (const char* scene : {"Start", "TestAdsbyovu", "MainMenu", "LevelSelection"})
    files.push_back(engine::AssetsFolder() / "scenes" / (std::string(scene) + ".json"));
  for (const auto& problem : engine::ValidateFiles(files)) ADD_FAILURE() << problem.str();
}

TEST_F(MenuScenesTest, StartUpReachesTheMainMenuWithTwoAppOpenRequests) {
  engine::SceneManager::get().LoadSceneNow("Start");
  const double splash = RunUntilScene("TestAdsbyovu", 30);
  EXPECT_NEAR(splash, 8.0, 0.1);  // 5 s, then the 3 s wait before the load
  const double menu = RunUntilScene("MainMenu", 40);
  EXPECT_NEAR(menu, splash + 6.2, 0.1);  // 5 s, then the 1.2 s wait
  const auto appOpen = std::count(adRequests.begin(), adRequests.end(), "Yot_ShowAppOpnAds");
  EXPECT_EQ(appOpen, 2);
  ASSERT_TRUE(YOTAds_Manager::YotInstance);
  EXPECT_EQ(prefs().GetInt("Coins"), 200);
  frames(2);
  EXPECT_EQ(GameObject::Find("MenuCoins")
                ->transform()
                .Find("CoinText")
                ->gameObject()
                .GetComponent<engine::Text>()
                ->text,
            "200");
  EXPECT_TRUE(GameObject::Find("RewardPanel"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuScenesTest, LevelSelectionSceneStandsOnItsOwn) {
  prefs().SetInt("Reward", 1);
  engine::SceneManager::get().LoadSceneNow("LevelSelection");
  frames(3);
  EXPECT_TRUE(LevelSelectionHandler::instance);
  EXPECT_EQ(LevelSelectionHandler::Level_No, 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
