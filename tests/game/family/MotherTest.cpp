// The mother's component: the trigger routing and its guard, coins, cooking,
// and the breakfast chain's objective lines through the real sequences.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "game/family/Hand_objects.hpp"
#include "game/world/TriggerAction.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using family_test::FamilyTest;

class MotherTest : public FamilyTest {
 protected:
  // Level 3 (breakfast) started, with everything the breakfast chain touches.
  void SetUpBreakfast() {
    for (const char* name : {"BreakfastaskPos", "CamPos4", "CamPos5", "PetFoodPos"}) Obj(name);
    GameObject* stove = Obj("Stove_directTriger");
    // The order of the two children matters: the cooking test takes the stove's zone as child 1,
    // so StoveButton has to come second.
    Hidden("WayToStove", stove);
    Hidden("StoveButton", stove);
    gc = &StartLevel(3);
    mother = gc->PlayerMother->GetComponent<Character_Controller>();
    mother->Scripthandler = gc;
    // Seven layers make index 6 valid, the layer whose weight the cooking test reads.
    gc->Player->GetComponent<engine::Animator>()->layers.resize(7);
    GameObject* progress = Obj("CookingProgress");
    // The fill image sits under its own parent because finishing the cooking hides that parent and
    // not just the fill.
    mother->CookingSlider = Obj("CookingFill", progress)->AddComponent<engine::Image>();
    mother->CookingSlider->fillAmount = 0;
    mother->Food_Items = Hidden("Food_Items");
    // Looping over the addresses of the fields gives each one a hidden object of its own, so
    // showing one spot leaves the others hidden.
    for (auto* f : {&mother->DinPos1, &mother->DinPos2, &mother->DinPos3, &mother->kitchenPos1,
                    &mother->KitchenPos2, &mother->S_Item1, &mother->S_Item2, &mother->S_Item3})
      *f = Hidden("Spot");
    mother->kit_Cookies = Obj("Cookies");
    mother->Kit_Cake = Obj("Cake");
    Hand_objects* held = Obj("Hand")->AddComponent<Hand_objects>();
    held->SoupBowl = Hidden("HeldSoup");
    held->Cookies = Hidden("HeldCookies");
    held->Cake = Hidden("HeldCake");
    frames(1);
  }

  // The mother walks into the trigger volume called `name`.
  void Enter(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* volume = Obj(name);
    volume->tag = tag;
    mother->OnTriggerEnter(*volume->AddComponent<engine::BoxCollider>());
  }

  // A car zone as the scenes have it: its task trigger hides it once used.
  GameObject& CarZone(const std::string& name) {
    GameObject* zone = Obj(name);
    zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* task = zone->AddComponent<TriggerAction>();
    task->IsTriggerObj = true;
    task->Trigger_Deactive = zone;
    return *zone;
  }
  // The figure walks into `zone`: both sides hear it, in either order.
  void Walk(GameObject& zone, bool zoneFirst) {
    engine::Collider& figure = *gc->PlayerMother->GetComponent<engine::CapsuleCollider>();
    engine::Collider& volume = *zone.GetComponent<engine::BoxCollider>();
    auto* task = zone.GetComponent<TriggerAction>();
    if (zoneFirst) task->OnTriggerEnter(figure);
    mother->OnTriggerEnter(volume);
    if (!zoneFirst) task->OnTriggerEnter(figure);
  }
  void SetUpDriving() {
    SetUpBreakfast();
    gc->PlayerMother->tag = "Player";
    gc->PlayerMother->AddComponent<engine::CapsuleCollider>();
    Obj("Body", gc->PlayerMother.get());
  }

  Game_Controller* gc = nullptr;
  Character_Controller* mother = nullptr;
};

// A car zone lost to the guard, or entered where no bay is painted, boards
// nobody and stays live: leaving and entering it again takes her in.
TEST_F(MotherTest, ACarZoneThatCannotTakeHerInStaysLiveForTheNextEntry) {
  struct Case {
    const char* what;
    bool guardUp, bayPainted, zoneFirst;
  };
  for (const Case c : {Case{"inside the guard", true, true, false},
                       Case{"inside the guard, zone heard first", true, true, true},
                       Case{"no bay painted", false, false, false},
                       Case{"no bay painted, zone heard first", false, false, true}}) {
    SCOPED_TRACE(c.what);
    engine::World::Reset();
    Game_Controller::isCarActive = false;
    SetUpDriving();
    GameObject* bay = Obj("ParkingCarPark");
    bay->tag = "Parking";
    bay->SetActive(c.bayPainted);
    GameObject& zone = CarZone("MotherCarTriggerPark");
    if (c.guardUp) Enter("Kit_Cookies_Trigger");
    Walk(zone, c.zoneFirst);
    EXPECT_FALSE(Game_Controller::isCarActive);
    EXPECT_FALSE(gc->Car->activeSelf());
    EXPECT_TRUE(zone.activeSelf()) << "the zone waits for her";
    EXPECT_EQ(mother->trigger_hitted, c.guardUp) << "a dropped car zone sets no guard";
    seconds(2.1);
    bay->SetActive(true);
    Walk(zone, c.zoneFirst);
    EXPECT_TRUE(Game_Controller::isCarActive);
    EXPECT_TRUE(gc->Car->activeSelf());
    EXPECT_TRUE(gc->CarController->activeSelf());
    EXPECT_FALSE(zone.activeSelf()) << "used once she is in";
  }
}

// The son's chair goes once he sits: the daughter walking past it later must
// not sit him down again.
TEST_F(MotherTest, TheSonsChairIsUsedOnce) {
  SetUpBreakfast();
  Enter("BoyDin_Trigger");
  EXPECT_FALSE(GameObject::Find("BoyDin_Trigger"));
}

// Behind the pause panel the pot waits; the held button cooks on after RESUME.
TEST_F(MotherTest, CookingStandsStillWhilePaused) {
  SetUpBreakfast();
  Obj("FireButton");
  mother->Cooking_Food(true);
  seconds(3);
  gc->Pause();
  seconds(5);
  EXPECT_NEAR(mother->CookingSlider->fillAmount, 0.5f, 0.01f);
  gc->Resume();
  seconds(3.1);
  EXPECT_TRUE(mother->Food_Items->activeSelf());
}

TEST_F(MotherTest, TheGuardLetsOneNamedTriggerActEveryTwoSecondsButCoinsAlwaysCount) {
  SetUpBreakfast();
  Enter("BreakfastTrigger");
  EXPECT_TRUE(mother->trigger_hitted);
  EXPECT_TRUE(gc->StartCamera->activeSelf()) << "Ask_Breakfast took the controls";
  // Within the guard: a second named trigger is lost, an unknown one starts nothing.
  Enter("Kit_Cookies_Trigger");
  EXPECT_TRUE(mother->kit_Cookies->activeSelf());
  Enter("Coin", "Coin");
  EXPECT_EQ(Coins(), 1) << "coins count during the guard";
  seconds(2.1);
  EXPECT_FALSE(mother->trigger_hitted);
  Enter("NoSuchTrigger");
  EXPECT_FALSE(mother->trigger_hitted) << "an unknown name sets no guard";
  // This comes straight after the unknown name, with no wait. It can act only because that name
  // did not set the guard.
  Enter("Kit_Cookies_Trigger");
  EXPECT_FALSE(mother->kit_Cookies->activeSelf());
}

// A coin picked up at the largest balance keeps it there (it used to wrap to a negative one).
TEST_F(MotherTest, ACoinPickedUpAtTheLargestBalanceStopsThere) {
  SetUpBreakfast();
  for (const int stored : {2'147'483'646, 2'147'483'647}) {
    prefs().SetInt("Coins", stored);
    Enter("Coin", "Coin");
    EXPECT_EQ(Coins(), 2'147'483'647) << stored;
  }
}

TEST_F(MotherTest, ReleasingTheCookingButtonEarlyLosesTheProgress) {
  SetUpBreakfast();
  Obj("FireButton");
  GameObject& stoveZone =
      GameObject::Find("Stove_directTriger")->transform().GetChild(1).gameObject();
  stoveZone.SetActive(true);
  mother->Cooking_Food(true);
  seconds(5.4);  // 90 %
  EXPECT_NEAR(mother->CookingSlider->fillAmount, 0.9f, 0.01f);
  mother->Cooking_Food(false);
  EXPECT_EQ(float(mother->CookingSlider->fillAmount), 0.f);
  mother->Cooking_Food(true);
  seconds(5.9);
  EXPECT_FALSE(mother->Food_Items->activeSelf()) << "not cooked before 6 s from zero";
  seconds(0.2);
  EXPECT_TRUE(mother->Food_Items->activeSelf());
  EXPECT_FALSE(GameObject::Find("FireButton")) << "the stove's action is spent";
  EXPECT_FALSE(stoveZone.activeSelf()) << "and so is its zone";
  EXPECT_TRUE(Hand_objects::ins->SoupBowl->activeSelf());
  EXPECT_TRUE(mother->DinPos1->activeSelf());
  EXPECT_FALSE(mother->CookingSlider->transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(objective->text, "Please serve breakfast to your Husband.");
  EXPECT_EQ(gc->Player->GetComponent<engine::Animator>()->GetLayerWeight(6), 1.f);
}

TEST_F(MotherTest, TheBreakfastChainWritesItsSixObjectivesInOrderAndEndsTheLevel) {
  SetUpBreakfast();
  std::vector<std::string> seen;
  mother->Cooking_Food(true);
  seconds(6.1);
  seen.push_back(objective->text);
  for (const char* step : {"ServedTriggerHusband", "Kit_Cookies_Trigger", "ServedTriggerBoy",
                           "Kit_Cake_Trigger", "ServedTriggerGirl"}) {
    Enter(step);
    seconds(4.5);  // past the guard and the serving shot
    seen.push_back(objective->text);
  }
  const std::vector<std::string> expected = {
      "Please serve breakfast to your Husband.",  "Take the cookies from the kitchen counter.",
      "Please serve breakfast to your Son.",      "Take the cake from the kitchen counter.",
      "Please serve breakfast to your Daughter.", "Please serve breakfast to your Gaughter."};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(gc->PlayerCanvas->enabled()) << "the last serving keeps the controls off";
  seconds(1.1);  // the son's shout lasts 1.5 s after the 4 s serving shot
  EXPECT_FALSE(GlobalScripts::GameStarted) << "cleared as soon as Level_Completed starts";
  const int before = Coins();
  seconds(4.8);
  EXPECT_EQ(Coins(), before) << "LevelCompleted waits 5 s";
  seconds(0.3);
  EXPECT_EQ(Coins(), before + 500);
}

// The hospital chain: the mother picks the sick son up, and at the doctor's
// the cut-scene seats them and the level completes 5 s later.
TEST_F(MotherTest, TheHospitalChainCarriesTheSonToTheDoctorAndCompletes) {
  SetUpBreakfast();
  // The mother has no children until now, so the order of these two calls fixes their indices.
  // Swapping them would exchange the body and the carrying point.
  Obj("Body", gc->PlayerMother.get());           // child 0: her visible body
  Hidden("CarryPoint", gc->PlayerMother.get());  // child 1: where the son rides
  GameObject* carry = &gc->PlayerMother->transform().GetChild(1).gameObject();
  // A scale other than 1 shows that the boy takes over the carrying point's scale instead of
  // keeping his own.
  carry->transform().setLocalScale({0.8f, 0.8f, 0.8f});
  for (const char* name : {"Mothercheckup_pos", "Childcheckup_pos", "Doctorcam_pos"}) Obj(name);
  engine::Animator* doctor = Figure("Doctor_Character");
  // Switched off first, so that finding it enabled later proves that the cut-scene turned it on.
  doctor->setEnabled(false);
  Enter("SickChildTrigger");
  EXPECT_EQ(objective->text, "Please take your child to the hospital.");
  EXPECT_EQ(gc->DummyBoy->transform().parent(), &gc->PlayerMother->transform());
  EXPECT_EQ(gc->DummyBoy->transform().localScale(), carry->transform().localScale());
  // Waits out the 2 s guard set by the first trigger; otherwise the doctor's trigger would be
  // lost.
  seconds(2.1);
  Enter("Doctor_Trigger");
  // The boy moves from the mother to the level's own object, so he no longer follows her.
  EXPECT_EQ(gc->DummyBoy->transform().parent(), &gc->Levels[3]->transform());
  EXPECT_TRUE(gc->StartCamera->activeSelf());
  EXPECT_TRUE(doctor->enabled());
  EXPECT_TRUE(gc->DummyPlayer->activeSelf());
  EXPECT_FALSE(gc->PlayerMother->transform().GetChild(0).gameObject().activeSelf());
  // The balance is read before the 5 s delay is over, so the 500 coins are measured as a
  // difference.
  const int before = Coins();
  seconds(5.1);
  EXPECT_EQ(Coins(), before + 500);
}

}  // namespace
