/*
 * Plays through the character picker: browsing, buying, choosing directly and settling which model
 * is worn at the start. Build wires a closed panel and opens it, the tests press its buttons by
 * calling its methods, and State turns the visible result into one string to compare. The current
 * choice lives in the static c_no, while coins and ownership ("Coins", "Character1" and so on)
 * live in the store and are set before Build when the opening screen depends on them. Browsing
 * takes effect only after a short wait, so frames must run before a result is read.
 */
#include <gtest/gtest.h>

#include "game/shell/Character_Selection.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;

class CharacterSelectionTest : public shell_test::ShellTest {
 protected:
  // The panel is created inactive and switched on last, so the component starts with its models,
  // prices and labels in place. Four models face three prices: model 0 has none, as it is free.
  Character_Selection* Build() {
    GameObject* models = Obj("CharactersPrefebs", nullptr, false);
    GameObject* panel = Obj("CharacterSelection", nullptr, false);
    auto* c = panel->AddComponent<Character_Selection>();
    c->CharactersPrefebs = models;
    for (int i = 0; i < 4; ++i)
      c->Character_Model.push_back(Obj("Mother" + std::to_string(i), models, false));
    c->Price1 = 1000;
    c->Price2 = 2000;
    c->Price3 = 3000;
    c->Selectbtn = Obj("Selectbtn", panel);
    c->BuyBtn = Obj("BuyBtn", panel, false);
    c->LockImage = Obj("LockImage", panel, false);
    c->PurchasePanel = Obj("PurchasePanel", panel, false);
    c->PurchaseAlertPanel = Obj("PurchaseAlertPanel", panel, false);
    c->WatchVideopanel = Obj("WatchVideopanel", panel, false);
    c->cash = Label("cash", panel);
    c->CashRequired = Label("CashRequired", panel);
    panel->SetActive(true);
    frames(1);
    return c;
  }
  // "model shown | price | buy/select | lock"
  std::string State(Character_Selection* c) {
    // Appends the index of each active model, so two models on show at once would read "12" and
    // none would read as empty.
    std::string shown;
    for (int i = 0; i < c->Character_Model.Length(); ++i)
      if (c->Character_Model[i]->activeSelf()) shown += std::to_string(i);
    // A locked model 2 gives "2|2,000|buy|lock"; the free model 0 gives "0||select|", with no
    // price and no lock.
    return shown + "|" + c->CashRequired->text + "|" + (c->BuyBtn->activeSelf() ? "buy" : "") +
           (c->Selectbtn->activeSelf() ? "select" : "") + "|" +
           (c->LockImage->activeSelf() ? "lock" : "");
  }
  // The step is completed after a wait, so two frames run before the screen can be judged.
  void Step(Character_Selection* c, bool forward) {
    forward ? c->NextModleBtn() : c->PreviousModleBtn();
    frames(2);
  }
};

TEST_F(CharacterSelectionTest, BrowsingWrapsBothWays) {
  Character_Selection* c = Build();
  EXPECT_TRUE(c->CharactersPrefebs->activeSelf());
  EXPECT_EQ(State(c), "0||select|");
  // Four steps from model 0 pass 1, 2 and 3 and wrap to 0, so the last entry equals the opening
  // screen.
  const char* forward[] = {"1|1,000|buy|lock", "2|2,000|buy|lock", "3|3,000|buy|lock",
                           "0||select|"};
  for (const char* expected : forward) {
    Step(c, true);
    EXPECT_EQ(State(c), expected);
  }
  EXPECT_EQ(Character_Selection::c_no, 0);
  // The first step back from 0 must land on 3, not on -1.
  const char* backward[] = {"3|3,000|buy|lock", "2|2,000|buy|lock", "1|1,000|buy|lock",
                            "0||select|"};
  for (const char* expected : backward) {
    Step(c, false);
    EXPECT_EQ(State(c), expected);
  }
}

// Two taps in one frame: the second step is judged where c_no changes, after the wait, so the
// choice never goes past the models (it used to reach model 4, an invisible mother).
TEST_F(CharacterSelectionTest, TwoTapsInOneFrameStayWithinTheModels) {
  struct Case {
    int from;
    bool forward;
    const char* expected;  // State() after both steps
  };
  // From 2, two steps forward go 3 then 0; from 1, two steps back go 0 then 3. From 0 there is no
  // wrap, and reaching 2 proves that neither tap was lost.
  for (const Case k : {Case{2, true, "0||select|"}, Case{1, false, "3|3,000|buy|lock"},
                       Case{0, true, "2|2,000|buy|lock"}}) {
    SCOPED_TRACE(testing::Message() << "from " << k.from << (k.forward ? " next" : " previous"));
    engine::World::Reset();
    Character_Selection* c = Build();
    // Select_Character sets the choice but leaves the visible model alone, so the next line
    // switches the models by hand to match.
    c->Select_Character(k.from);
    for (int i = 0; i < 4; ++i) c->Character_Model[i]->SetActive(i == k.from);
    // No frame runs between the taps, so both are pending when the waits end.
    for (int tap = 0; tap < 2; ++tap) k.forward ? c->NextModleBtn() : c->PreviousModleBtn();
    frames(2);
    EXPECT_GE(Character_Selection::c_no, 0);
    EXPECT_LE(Character_Selection::c_no, 3);
    EXPECT_EQ(State(c), k.expected);
  }
}

TEST_F(CharacterSelectionTest, BuyingAModelOnce) {
  prefs().SetInt("Coins", 2500);
  Character_Selection* c = Build();
  Step(c, true);
  Step(c, true);
  // Only asks for confirmation; the coins are taken by buy_Characters, where 2500 less the price
  // of 2000 leaves 500.
  c->Purchase_Alert();
  EXPECT_TRUE(c->PurchaseAlertPanel->activeSelf());
  c->buy_Characters();
  EXPECT_EQ(prefs().GetInt("Coins"), 500);
  EXPECT_EQ(prefs().GetInt("Character2"), 1);
  EXPECT_EQ(c->cash->text, "500");
  EXPECT_TRUE(c->PurchasePanel->activeSelf());
  EXPECT_FALSE(c->PurchaseAlertPanel->activeSelf());
  EXPECT_EQ(State(c), "2||select|");
  // Away and back: owned, and the label does not keep model 1's price.
  Step(c, false);
  // The purchase message belongs to the model just bought, so moving on closes it.
  EXPECT_FALSE(c->PurchasePanel->activeSelf());
  Step(c, true);
  EXPECT_EQ(State(c), "2||select|");
  // Enough for another 2000, so only the ownership check can prevent a second charge.
  prefs().SetInt("Coins", 5000);
  c->buy_Characters();
  EXPECT_EQ(prefs().GetInt("Coins"), 5000) << "an owned model is not charged again";
}

TEST_F(CharacterSelectionTest, TooFewCoinsOffersTheVideoInstead) {
  // One coin below the price of model 1, the tightest case that must fail.
  prefs().SetInt("Coins", 999);
  Character_Selection* c = Build();
  c->Purchase_Alert();  // model 0 is not for sale
  EXPECT_TRUE(c->WatchVideopanel->activeSelf());
  // Closed by hand, so that finding it open again proves the second alert opened it.
  c->WatchVideopanel->SetActive(false);
  Step(c, true);
  c->Purchase_Alert();
  EXPECT_TRUE(c->WatchVideopanel->activeSelf());
  EXPECT_FALSE(c->PurchaseAlertPanel->activeSelf());
  // Called without the confirmation panel: the purchase has to check the balance itself and change
  // neither coins nor ownership.
  c->buy_Characters();
  EXPECT_EQ(prefs().GetInt("Coins"), 999);
  EXPECT_EQ(prefs().GetInt("Character1"), 0);
}

TEST_F(CharacterSelectionTest, SelectingDirectly) {
  prefs().SetInt("Character3", 1);
  Character_Selection* c = Build();
  c->Select_Character(3);
  EXPECT_EQ(Character_Selection::c_no, 3);
  // Model 0 stays visible, while price and buttons follow the choice; model 3 is owned, so it has
  // no price and no lock.
  EXPECT_EQ(State(c), "0||select|") << "selecting shows no other model";
  c->Select_Character(1);
  EXPECT_EQ(State(c), "0|1,000|buy|lock");
  // Valid choices are 0 to 3. A bad index leaves the choice at 1 and reports one error.
  c->Select_Character(7);
  EXPECT_EQ(Character_Selection::c_no, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no mother model 7"), std::string::npos);
}

TEST_F(CharacterSelectionTest, ThePanelCarriesTheModels) {
  Character_Selection* c = Build();
  // The models hang under their own root object, not under the panel, so they do not follow it by
  // hierarchy; the component has to switch them.
  c->gameObject().SetActive(false);
  EXPECT_FALSE(c->CharactersPrefebs->activeSelf());
  c->gameObject().SetActive(true);
  EXPECT_TRUE(c->CharactersPrefebs->activeSelf());
}

// START wears the model on show only when it is owned; otherwise the owned model shown last.
TEST_F(CharacterSelectionTest, StartWearsAnOwnedModelOnly) {
  prefs().SetInt("Character2", 1);
  Character_Selection* c = Build();
  Step(c, true);  // model 1: not owned
  Character_Selection::WearOwnedModel();
  // Model 1 was only looked at, so the choice falls back to model 0, the last owned one shown.
  EXPECT_EQ(Character_Selection::c_no, 0);
  Step(c, true);  // model 1 again
  Step(c, true);  // model 2: owned
  Step(c, true);  // model 3: not owned
  Character_Selection::WearOwnedModel();
  // Falls back from 3 to 2, not to 0: the memory follows the latest owned model that was shown.
  EXPECT_EQ(Character_Selection::c_no, 2);
  Character_Selection::WearOwnedModel();  // an owned model stays
  EXPECT_EQ(Character_Selection::c_no, 2);
}

}  // namespace
