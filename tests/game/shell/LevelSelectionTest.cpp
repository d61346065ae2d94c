/*
 * Exercises the level picker, from the locks drawn at start to buying a level and pressing start.
 * Select_Level compares the level with the stored "UnlockFamilyLevel" and the coins, then offers
 * the start button, the unlock question or the "watch a video" price panel; buy_Level answers the
 * question by charging and raising the stored value. That value is the highest open level, so
 * everything up to it is open. Levels count from 0 in code, while buttons and messages count from
 * 1. Stored values are set before Build, which opens the panel and lets it read them.
 */
#include <gtest/gtest.h>

#include "game/shell/LevelSelectionHandler.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;

class LevelSelectionTest : public shell_test::ShellTest {
 protected:
  // Seven level buttons, each with Highlight (0), Number (1) and Lock (2).
  LevelSelectionHandler* Build() {
    GameObject* panel = Obj("LevelSelectionPanel", nullptr, false);
    auto* h = panel->AddComponent<LevelSelectionHandler>();
    // The order of creation fixes the child indices. They must agree with HighlightIndex 0 and
    // lockIndex 2 set below, and with the numbers used in Locks and Highlights.
    for (int i = 0; i < 7; ++i) {
      GameObject* button = Obj("Level" + std::to_string(i + 1), panel);
      Obj("Highlight", button, false);
      Obj("Number", button);
      Obj("Lock", button);
      h->LevelsBtn.push_back(button);
    }
    // Indexed by level: level 0 is free and level 4 costs 1000.
    h->LevelsPrice = {0, 300, 500, 800, 1000, 1300, 1600};
    h->lockIndex = 2;
    h->HighlightIndex = 0;
    h->PlayBtn = Obj("PlayBtn", panel);
    h->Coins = Label("LevelCoins", panel);
    h->LevelPricePanel = Obj("LevelPricePanel", panel, false);
    h->unlockAlertPanel = Obj("unlockAlertPanel", panel, false);
    h->GotRewardedPanel = Obj("GotRewardedPanel", panel, false);
    h->UnlockPricetext = Label("Message", h->LevelPricePanel.get());
    // Opened only after the wiring, so the handler does not start with missing buttons or labels.
    panel->SetActive(true);
    frames(1);
    return h;
  }
  // With a stored value of 3, levels 0 to 3 are open and the result is "----LLL".
  std::string Locks(LevelSelectionHandler* h) {  // "L" locked, "-" open, per level
    std::string s;
    for (const auto& b : h->LevelsBtn)
      s += b->transform().GetChild(2).gameObject().activeSelf() ? 'L' : '-';
    return s;
  }
  std::string Highlights(LevelSelectionHandler* h) {
    std::string s;
    for (const auto& b : h->LevelsBtn)
      s += b->transform().GetChild(0).gameObject().activeSelf() ? '*' : '.';
    return s;
  }
};

TEST_F(LevelSelectionTest, StartShowsLocksAndHighlightsTheHighestUnlocked) {
  const std::pair<int, const char*> cases[] = {{0, "-LLLLLL"}, {3, "----LLL"}, {6, "-------"}};
  for (const auto& [stored, locks] : cases) {
    SCOPED_TRACE(stored);
    engine::World::Reset();
    prefs().SetInt("UnlockFamilyLevel", stored);
    // A leftover choice from earlier play, there to prove that opening the panel sets it back to
    // 0.
    LevelSelectionHandler::Level_No = 6;
    LevelSelectionHandler* h = Build();
    EXPECT_EQ(LevelSelectionHandler::instance, h);
    EXPECT_EQ(Locks(h), locks);
    std::string highlight(7, '.');
    // The highlight sits on the stored level itself, so 3 gives "...*...".
    highlight[static_cast<std::size_t>(stored)] = '*';
    EXPECT_EQ(Highlights(h), highlight);
    EXPECT_EQ(LevelSelectionHandler::Level_No, 0) << "the start button starts level 0 until a tap";
  }
}

// A locked day carries its price on its lock, and the unlock question names it.
TEST_F(LevelSelectionTest, LockedDaysShowTheirPriceAndTheUnlockQuestionSaysIt) {
  prefs().SetInt("UnlockFamilyLevel", 1);
  prefs().SetInt("Coins", 1500);
  LevelSelectionHandler* h = Build();
  std::vector<engine::Text*> prices;
  for (const auto& b : h->LevelsBtn)
    prices.push_back(Label("Price", &b->transform().GetChild(2).gameObject()));
  h->UnlockAlertText = Label("Question", h->unlockAlertPanel.get());
  // The price labels were added after Build had drawn the locks, so the check is run again to fill
  // them.
  h->level_check();
  std::vector<std::string> shown;
  for (const auto* p : prices) shown.push_back(p->text);
  // Levels 0 and 1 are open and keep empty labels; from level 2 on, each shows its own price.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "", "500", "800", "1,000", "1,300", "1,600"}));
  // Level 4 is day 5 to the player. 1500 coins cover its price of 1000, so the question appears
  // and not the price panel.
  h->Select_Level(4);
  EXPECT_TRUE(h->unlockAlertPanel->activeSelf());
  EXPECT_EQ(h->UnlockAlertText->text, "Spend 1,000 coins to unlock day 5? You have 1,500.");
}

TEST_F(LevelSelectionTest, TooFewCoinsTellsThePrice) {
  AddAdManager();
  prefs().SetInt("Coins", 999);
  LevelSelectionHandler* h = Build();
  // Drops requests made while the panel opened, leaving only those caused by the tap.
  adRequests.clear();
  h->Select_Level(4);
  EXPECT_EQ(h->UnlockPricetext->text,
            "You need 1000 coins to unlock this level, watch video to earn 500 coins.");
  EXPECT_TRUE(h->LevelPricePanel->activeSelf());
  EXPECT_FALSE(h->unlockAlertPanel->activeSelf());
  EXPECT_FALSE(h->PlayBtn->activeSelf());
  EXPECT_EQ(Highlights(h), "....*..");
  // The tap moves the choice even though the level is locked, which is why the start button has to
  // be hidden.
  EXPECT_EQ(LevelSelectionHandler::Level_No, 4);
  EXPECT_EQ(adRequests, (std::vector<std::string>{"ShowBanner(1)", "HideBanner(2)"}));

  h->levelPricePnalNoBtnClick();
  EXPECT_FALSE(h->LevelPricePanel->activeSelf());
  // Choosing an open level brings back the start button that the locked one had hidden.
  h->Select_Level(0);
  EXPECT_TRUE(h->PlayBtn->activeSelf());
}

TEST_F(LevelSelectionTest, BuyingWithEnoughCoins) {
  prefs().SetInt("Coins", 900);
  LevelSelectionHandler* h = Build();
  h->Select_Level(2);
  EXPECT_TRUE(h->unlockAlertPanel->activeSelf());
  EXPECT_FALSE(h->PlayBtn->activeSelf());
  h->buy_Level();
  // Level 2 costs 500, so 900 leaves 400.
  EXPECT_EQ(prefs().GetInt("Coins"), 400);
  EXPECT_EQ(prefs().GetInt("UnlockFamilyLevel"), 2);
  EXPECT_EQ(h->Coins->text, "400");
  EXPECT_FALSE(h->unlockAlertPanel->activeSelf());
  EXPECT_TRUE(h->PlayBtn->activeSelf());
  // The locks are redrawn in a later frame, unlike the coin label and panels checked above.
  frames(1);
  EXPECT_EQ(Locks(h), "---LLLL");
}

TEST_F(LevelSelectionTest, BuyingLevelFiveOpensTheSkippedLevelsForItsPriceAlone) {
  prefs().SetInt("UnlockFamilyLevel", 1);
  prefs().SetInt("Coins", 2000);
  LevelSelectionHandler* h = Build();
  h->Select_Level(5);
  h->buy_Level();
  frames(1);
  EXPECT_EQ(prefs().GetInt("UnlockFamilyLevel"), 5);
  // Only level 5 is charged: 2000 less 1300 is 700. Levels 2 to 4 open with it, because a single
  // stored number stands for all levels below.
  EXPECT_EQ(prefs().GetInt("Coins"), 700);
  EXPECT_EQ(Locks(h), "------L");
}

TEST_F(LevelSelectionTest, PurchasesThatMustNotHappen) {
  prefs().SetInt("UnlockFamilyLevel", 3);
  prefs().SetInt("Coins", 1500);
  LevelSelectionHandler* h = Build();
  // Coins spent elsewhere between the tap and the confirmation.
  h->Select_Level(5);
  // The tap was judged with 1500 coins against a price of 1300; buy_Level must look at the balance
  // again and refuse at 100.
  prefs().SetInt("Coins", 100);
  h->buy_Level();
  EXPECT_TRUE(h->unlockAlertPanel->activeSelf());
  EXPECT_EQ(prefs().GetInt("UnlockFamilyLevel"), 3);
  EXPECT_EQ(prefs().GetInt("Coins"), 100);
  // An open level is not bought again (no charge, no lower unlock).
  prefs().SetInt("Coins", 1200);
  h->UnlockAlertPnalNoBtnClick();
  EXPECT_FALSE(h->PlayBtn->activeSelf()) << "cancelling leaves the start button hidden";
  // 1200 coins would cover level 1 at 300, so only the check for an open level stops the purchase.
  // Storing 1 would also have locked levels 2 and 3 again.
  h->Select_Level(1);
  h->buy_Level();
  EXPECT_EQ(prefs().GetInt("UnlockFamilyLevel"), 3);
  EXPECT_EQ(prefs().GetInt("Coins"), 1200);
}

TEST_F(LevelSelectionTest, ADamagedUnlockValueIsReportedAndLeftInTheStore) {
  // The highest level is 6, so 42 is out of range. It counts as everything open, and the stored
  // number is not overwritten.
  prefs().SetInt("UnlockFamilyLevel", 42);
  LevelSelectionHandler* h = Build();
  frames(2);
  EXPECT_EQ(Locks(h), "-------");
  // Several frames have run by now, so a single error means the value is not reported again on
  // each one.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"UnlockFamilyLevel\" holds 42"), std::string::npos) << errors[0];
  EXPECT_EQ(prefs().GetInt("UnlockFamilyLevel"), 42);
}

TEST_F(LevelSelectionTest, StartButtonGoesThroughTheMainMenu) {
  // Kept inactive until its panels are set, so the menu is complete when it wakes and GameStart
  // can reach it.
  GameObject* menuObject = Obj("Menu", nullptr, false);
  auto* menu = menuObject->AddComponent<MainMenu>();
  menu->RewardPanel = Obj("RewardPanel", nullptr, false);
  menu->LoadingPanel = Obj("LoadingPanel", nullptr, false);
  menuObject->SetActive(true);
  LevelSelectionHandler* h = Build();
  h->GameStart();
  EXPECT_TRUE(menu->LoadingPanel->activeSelf());
  // The level is not started directly: the menu shows its loading panel and leaves the rest to a
  // scheduled call.
  EXPECT_TRUE(menu->IsScheduled("AdLoad"));
}

}  // namespace
