/*
 * Builds a menu in code, calls its handlers and checks what they leave behind: visible panels,
 * stored coins, ad requests, opened links and the static sound switches. BuildMenu wires the
 * fields while the object is inactive, then activates it and runs one frame, so start-up effects
 * are already there when it returns. An ad manager has to be added before the menu if its start-up
 * requests are to be recorded. World::Reset followed by BuildMenu plays the next menu scene;
 * reopening the store as well plays a restart.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Binding.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Slider.hpp"
#include "game/shell/MainMenu.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;

using engine::World;

class MainMenuTest : public shell_test::ShellTest {
 protected:
  // A menu with every panel; main panel shown, the others hidden.
  MainMenu* BuildMenu() {
    // Created inactive so that the component does not start before its panels, sliders and labels
    // are assigned.
    GameObject* menuObject = Obj("Menu", nullptr, false);
    auto* menu = menuObject->AddComponent<MainMenu>();
    // The table pairs pointers to members with object names, so one loop creates the panel,
    // assigns the field and records it for Shown. A panel added to the menu needs a row here
    // before Shown can look it up.
    for (auto [field, name, shown] :
         std::initializer_list<std::tuple<engine::Ref<GameObject> MainMenu::*, const char*, bool>>{
             {&MainMenu::MainPanel, "MainPanel", true},
             {&MainMenu::RewardPanel, "RewardPanel", false},
             {&MainMenu::ModeSelectionPanel, "ModeSelectionPanel", false},
             {&MainMenu::LevelSelectionPanel, "LevelSelectionPanel", false},
             {&MainMenu::SettingPanel, "SettingPanel", false},
             {&MainMenu::ExitPanel, "ExitPanel", false},
             {&MainMenu::LoadingPanel, "LoadingPanel", false}}) {
      menu->*field = Obj(name, nullptr, shown);
      panels[name] = (menu->*field).get();
    }
    menu->SoundSource = Obj("SoundSource");
    menu->MusicSource = Obj("MusicSource");
    menu->ClickSound = Obj("ClickSound")->AddComponent<engine::AudioSource>();
    menu->soundslider = Obj("SoundSlider")->AddComponent<engine::Slider>();
    menu->musicslider = Obj("MusicSlider")->AddComponent<engine::Slider>();
    menu->Coins = Label("MenuCoins");
    menu->MoreGames = "https://example.com/more";
    menu->rateusLink = "https://example.com/rate";
    menu->PrivacyPolicy = "https://example.com/privacy";
    menuObject->SetActive(true);
    frames(1);
    return menu;
  }
  // Reads the panel's own flag, not that of its parents. at() throws on a name BuildMenu did not
  // register, so a misspelled panel fails the test instead of reading as hidden.
  bool Shown(const std::string& panel) { return panels.at(panel)->activeSelf(); }

  // Raw pointers into the current world. They dangle after World::Reset, so the tests clear the
  // map before building the next menu.
  std::map<std::string, GameObject*> panels;
};

TEST_F(MainMenuTest, FirstRunGrantsTheWelcomeCoinsOnce) {
  EXPECT_EQ(prefs().GetInt("Coins"), 0);
  MainMenu* menu = BuildMenu();
  EXPECT_EQ(MainMenu::_instance, menu);
  EXPECT_TRUE(Shown("RewardPanel"));
  EXPECT_EQ(prefs().GetInt("Reward"), 1);
  EXPECT_EQ(prefs().GetInt("Coins"), 200);
  EXPECT_EQ(menu->Coins->text, "200");

  // A later start of the menu (here after a restart) leaves the balance alone.
  prefs().SetInt("Coins", 750);
  // Resetting the world and reopening the store together stand for the restart: only what the
  // store kept, here Reward 1 and Coins 750, reaches the second menu.
  World::Reset();
  reopenStore();
  panels.clear();
  BuildMenu();
  EXPECT_FALSE(Shown("RewardPanel"));
  EXPECT_EQ(prefs().GetInt("Coins"), 750);
}

// The welcome is one commit that adds 200 once per store: a store filled without it (by the bots)
// keeps its coins, and one that cannot be written shows no welcome it could not keep.
TEST_F(MainMenuTest, TheWelcomeAddsItsCoinsOncePerStore) {
  // One row is a store's content before the menu starts and what must be in it afterwards. In the
  // second row Reward is absent, so 3511 + 200 = 3711; in the third it is already 1, so 500 stays.
  struct Case {
    const char* name;
    int reward;  // -1: absent
    int coins;   // -1: absent
    bool writable;
    int coinsAfter;
    bool panel;
  };
  const Case cases[] = {
      {"first run", -1, -1, true, 200, true},
      {"filled without the welcome", -1, 3511, true, 3711, true},
      {"welcome already given", 1, 500, true, 500, false},
      {"store held by another game", -1, 40, false, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    panels.clear();
    // All cases share one store, so the keys of the previous case have to go before this one is
    // filled.
    prefs().DeleteAll();
    if (c.reward >= 0) prefs().SetInt("Reward", c.reward);
    if (c.coins >= 0) prefs().SetInt("Coins", c.coins);
    // The coins are written before the lock is swapped. Done the other way round, the 40 coins of
    // the last case could not be stored for the menu to find.
    if (!c.writable) {
      engine::Prefs::setLockFactory(
          [] { return std::make_unique<engine::HeldElsewhereLock>("another game has it"); });
      reopenStore();
    }
    BuildMenu();
    EXPECT_EQ(Shown("RewardPanel"), c.panel);
    EXPECT_EQ(prefs().GetInt("Coins"), c.coinsAfter);
    // A key that was never stored reads as 0, so the unwritable case expects 0: the mark must not
    // appear when it could not be kept.
    EXPECT_EQ(prefs().GetInt("Reward"), c.writable ? 1 : 0);
    // Dropping the substitute lock and reopening makes the last check read the stored balance
    // rather than the value the menu's run held in memory.
    engine::Prefs::setLockFactory({});
    reopenStore();
    EXPECT_EQ(prefs().GetInt("Coins"), c.coinsAfter) << "what is on disk";
  }
}

// One menu serves all rows, so their order matters: BacktoMainFromLevel closes the
// LevelSelectionPanel that FamilyMode opened, and SettingCancel and ExitNo undo the rows before
// them. A row lists only the panels it checks, but its ad requests must match exactly and in
// order.
TEST_F(MainMenuTest, HandlersSwitchPanelsAndBanners) {
  struct Case {
    const char* op;
    std::map<std::string, bool> shown;
    std::vector<std::string> ads;
  };
  const Case cases[] = {
      {"Play", {{"MainPanel", false}, {"ModeSelectionPanel", true}}, {}},
      {"Backtomain", {{"MainPanel", true}, {"ModeSelectionPanel", false}}, {}},
      {"FamilyMode", {{"LevelSelectionPanel", true}, {"ModeSelectionPanel", false}}, {}},
      {"BacktoMainFromLevel", {{"MainPanel", true}, {"LevelSelectionPanel", false}}, {}},
      {"SettingOn", {{"SettingPanel", true}}, {"ShowBanner(1)", "HideBanner(2)"}},
      {"SettingCancel",
       {{"MainPanel", true}, {"SettingPanel", false}},
       {"HideBanner(1)", "ShowBanner(2)"}},
      {"Exit", {{"ExitPanel", true}}, {"ShowBanner(1)", "HideBanner(2)"}},
      {"ExitNo", {{"MainPanel", true}, {"ExitPanel", false}}, {"HideBanner(1)", "ShowBanner(2)"}},
      {"ShowBannerAds", {}, {"ShowBanner(1)", "HideBanner(2)"}},
      {"HideBannerAds", {}, {"HideBanner(1)", "ShowBanner(2)"}},
  };
  AddAdManager();
  MainMenu* menu = BuildMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Sets the opposite of what the handler should do, so that a handler doing nothing fails: the
    // panel starts open for the two that close it and closed for Play, which opens it.
    panels.at("ModeSelectionPanel")
        ->SetActive(c.op == std::string("Backtomain") || c.op == std::string("FamilyMode"));
    adRequests.clear();
    ASSERT_TRUE(engine::CallOperation(*menu, c.op, {}));
    for (const auto& [panel, shown] : c.shown) EXPECT_EQ(Shown(panel), shown) << panel;
    EXPECT_EQ(adRequests, c.ads);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainMenuTest, StartRestoresTimeAndAsksForTheSmallBanner) {
  // A stopped clock, as a pause would leave it; the menu's start has to set it back to 1.
  engine::Time::setTimeScale(0);
  AddAdManager();
  BuildMenu();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(adRequests, (std::vector<std::string>{"HideBanner(1)", "ShowBanner(2)"}));
}

// IsSoundOff and IsMusicOff are static, so they outlive World::Reset and carry the choice to the
// next menu. The music goes off and on again, which shows that the second call clears the flag.
TEST_F(MainMenuTest, SwitchesFollowTheSlidersAndComeBackWithTheNextMenu) {
  MainMenu* menu = BuildMenu();
  menu->soundslider->value = 0;
  menu->Sound(menu->soundslider);
  EXPECT_TRUE(MainMenu::IsSoundOff);
  EXPECT_FALSE(menu->SoundSource->activeSelf());
  EXPECT_FALSE(MainMenu::IsMusicOff);

  menu->musicslider->value = 0;
  menu->Music(menu->musicslider);
  menu->musicslider->value = 1;
  menu->Music(menu->musicslider);
  EXPECT_FALSE(MainMenu::IsMusicOff);
  EXPECT_TRUE(menu->MusicSource->activeSelf());

  // The next menu scene (same run) shows the switches as they were left.
  World::Reset();
  panels.clear();
  MainMenu* next = BuildMenu();
  EXPECT_EQ(static_cast<float>(next->soundslider->value), 0.f);
  EXPECT_FALSE(next->SoundSource->activeSelf());
  EXPECT_EQ(static_cast<float>(next->musicslider->value), 1.f);
  EXPECT_TRUE(next->MusicSource->activeSelf());
}

TEST_F(MainMenuTest, ArenaEntryShowsTheLoadingPanelAndLoadsInitAfterTheAd) {
  AddAdManager();
  MainMenu* menu = BuildMenu();
  const std::string menuScene = World::current().activeScene().name();
  adRequests.clear();
  menu->KaploShotArenaMode();
  EXPECT_TRUE(Shown("LoadingPanel"));
  // The ad is due after more than 6 frames but within 14, so the panel is seen first. The sequence
  // must still be running once the ad has been requested, since the scene load comes later.
  frames(6);  // 0.1 s
  EXPECT_TRUE(adRequests.empty());
  frames(8);
  EXPECT_EQ(adRequests, std::vector<std::string>{"Yot_show_All_InterstialAdCall"});
  EXPECT_TRUE(menu->IsSequenceRunning("LoadingPanelAs"));
  // "Init" belongs to the arena; until it exists the load fails with the
  // engine's error and the menu stays.
  frames(200);
  EXPECT_EQ(World::current().activeScene().name(), menuScene);
  EXPECT_TRUE(menu->gameObject().activeInHierarchy());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("\"Init\""), std::string::npos) << errors.back();
}

TEST_F(MainMenuTest, EarnCoinsMarksTheVideoForCoins) {
  MainMenu* menu = BuildMenu();
  menu->earn_coins();  // no ad manager: only the mark is stored
  EXPECT_EQ(prefs().GetString("WatchVideoKey"), "coin");
  EXPECT_TRUE(adRequests.empty());
  // The manager arrives after the menu has started, so the start-up banner requests are not in the
  // list and the exact comparison below holds only what earn_coins asked for.
  AddAdManager();
  frames(1);
  menu->earn_coins();
  EXPECT_EQ(adRequests,
            (std::vector<std::string>{"ShowRewardedAd_Admob", "HideBanner(1)", "ShowBanner(2)"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainMenuTest, LinksAndShareGoOut) {
  AddAdManager();
  MainMenu* menu = BuildMenu();
  // The list may already hold links, so the checks index from its size before the calls.
  const auto before = engine::Application::openedURLs().size();
  menu->MoreGame_Method();
  menu->RateUS();
  menu->PrivacyPolicy_Method();
  const auto& urls = engine::Application::openedURLs();
  ASSERT_EQ(urls.size(), before + 3);
  EXPECT_EQ(urls[before], "https://example.com/more");
  EXPECT_EQ(urls[before + 1], "https://example.com/rate");
  EXPECT_EQ(urls[before + 2], "https://example.com/privacy");
  adRequests.clear();
  menu->ShareGame_Btn_Method();
  EXPECT_EQ(adRequests, std::vector<std::string>{"ShareGame"});
}

}  // namespace
