// Task triggers, pick-up items and the small prop timers of the family levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/core/StoryPorts.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/Hand_objects.hpp"
#include "game/world/DestoryObject.hpp"
#include "game/world/DisableObject.hpp"
#include "game/world/FoodItem.hpp"
#include "game/world/Items_Handler.hpp"
#include "game/world/Objects_Handler.hpp"
#include "game/world/SchoolBagPick.hpp"
#include "game/world/Snake_Handler.hpp"
#include "game/world/Table_Obj.hpp"
#include "game/world/TriggerAction.hpp"
#include "game/world/Uniformchange.hpp"
#include "game/world/WaterSplashing.hpp"
#include "game/world/hudckon.hpp"
#include "game/world/objectON.hpp"
#include "game/world/objectOn_Find.hpp"
#include "kits/hud/HUDNavigationCanvas.hpp"
#include "tests/game/GameTest.hpp"
#include "tests/game/world/WorldFixture.hpp"

namespace world_test {
namespace {

// The mother with her objective line and pick-up button, her hand, the
// holder of what she can carry and the level controller's flash.
class PropTest : public WorldObjectsTest {
 protected:
  // Builds the cast before each test body runs. The hand is a separate object with its own
  // collider and tag, not a child of the mother, so a test can move either into a zone without the
  // other. Both start at x = 100, outside the zones the tests place near the origin.
  PropTest() {
    her = person("Mother", "Player");
    objective = object("Objective")->AddComponent<engine::Text>();
    auto* rig = her->AddComponent<Character_Controller>();
    rig->NextObjective = objective;
    pickButton = object("PickItemBtn");
    rig->PickItemBtn = pickButton;
    hand = person("Hand", "Hand");
    GameObject* holder = object("Game_Controller");
    holder->SetActive(false);  // only its flash panel is wanted here
    auto* controller = holder->AddComponent<Game_Controller>();
    flash = object("EmptyPanel");
    flash->SetActive(false);
    controller->EmptyPanel = flash;
    // A static pointer, so it outlives each test; this constructor replaces what the previous test
    // left there.
    Game_Controller::instance = controller;
    held = object("HeldThings")->AddComponent<Hand_objects>();
    held->petfood = hidden("HeldPetFood");
    held->cane = hidden("HeldCane");
  }
  // Objects made here start inactive, so a later activeSelf() of true must come from something
  // switching them on during the test.
  GameObject* hidden(const std::string& name) {
    GameObject* go = object(name);
    go->SetActive(false);
    return go;
  }
  // Lets new zones join the physics world, then puts `who` inside `zone`.
  void enter(GameObject* who, GameObject* zoneObject) {
    // The first step is needed because zones are often created just before this call; the second,
    // after the move, lets the overlap be noticed. The visitor stays inside until it is moved
    // again, so a repeated entry needs leave() in between.
    steps(1);
    walkTo(who, zoneObject->transform().position());
    steps(1);
  }
  // Goes back to the spot where person() places everyone. The step afterwards is what lets the
  // exit be noticed; without it a following entry could look like an unbroken stay.
  void leave(GameObject* who) {
    walkTo(who, {100, 0, 0});
    steps(1);
  }
  // The constructor makes the button active, so finding it inactive shows that the pick-up
  // switched it off.
  void expectPickButtonHidden() { EXPECT_FALSE(pickButton->activeSelf()); }

  GameObject* her = nullptr;
  GameObject* hand = nullptr;
  GameObject* pickButton = nullptr;
  GameObject* flash = nullptr;
  engine::Text* objective = nullptr;
  Hand_objects* held = nullptr;
};

// ---------------------------------------------------------------- task triggers

class SpeakingTriggerTest : public PropTest {
 protected:
  // Nests the objects as TextPanel > Line > Label with only Line hidden. The trigger is given no
  // pointer to any of them here, so their names and nesting are the only link this setup provides;
  // keep both when editing.
  SpeakingTriggerTest() {
    GameObject* panel = object("TextPanel");
    line = hidden("Line");
    line->transform().SetParent(&panel->transform());
    label = object("Label")->AddComponent<engine::Text>();
    label->gameObject().transform().SetParent(&line->transform());
    trigger = zone("Talk", {0, 0, 0})->AddComponent<TriggerAction>();
    trigger->Isspeaking = true;
    trigger->speakdialog = {"Good morning.", "Breakfast is ready.", "Hurry up!"};
  }
  // Seconds of game time from the step the mother walked in.
  void until(double seconds) {
    while (engine::World::current().time().time - entered < seconds - 1e-6) steps(1);
  }
  // The start time is read after enter() has finished its last step, so the offsets passed to
  // until() count from the step of the entry and not from the creation of the zone.
  void walkIn() {
    enter(her, &trigger->gameObject());
    entered = engine::World::current().time().time;
  }
  GameObject* line = nullptr;
  engine::Text* label = nullptr;
  TriggerAction* trigger = nullptr;
  // World time in seconds, set by walkIn(). Calling until() before that would measure from world
  // time zero.
  double entered = 0;
};

// The calls fall at 0.2, 4.2, 8.2 and 12.2 s. The samples sit one 0.02 s step before or after
// those moments, so a shift of even two steps in the schedule shows up.
TEST_F(SpeakingTriggerTest, LinesComeEveryFourSecondsAndTheLastStays) {
  walkIn();
  struct Step {
    double at;
    const char* text;
  };
  const Step steps[] = {{0.18, ""},
                        {0.22, "Good morning."},
                        {4.18, "Good morning."},
                        {4.22, "Breakfast is ready."},
                        {8.22, "Hurry up!"}};
  for (const Step& s : steps) {
    until(s.at);
    EXPECT_EQ(label->text, s.text) << "at " << s.at << " s";
  }
  EXPECT_TRUE(line->activeSelf());
  // The third and last line is spoken at 8.2 s, yet the repeating call stays scheduled: only the
  // call at 12.2 s finds no line left and ends the series. It leaves the text and the line object
  // as they are.
  until(12.18);
  EXPECT_TRUE(trigger->IsScheduled("startspeak"));
  until(12.22);
  EXPECT_FALSE(trigger->IsScheduled("startspeak"));
  EXPECT_EQ(label->text, "Hurry up!");
  EXPECT_TRUE(line->activeSelf());
  EXPECT_TRUE(errors.empty());
}

// A second entry adds a second series on the same counter; the first call
// that finds the lines used up ends both.
TEST_F(SpeakingTriggerTest, SecondEntryAddsASeriesOnTheSameCounter) {
  walkIn();
  until(0.5);
  leave(her);
  until(1.0);
  walkTo(her, {0, 0, 0});
  steps(1);  // second series from about 1.0 s: its calls at 1.2, 5.2...
  until(1.3);
  // The first series spoke line one at 0.2 s; the second series' call at about 1.2 s took line two
  // from the shared counter, well before the 4.2 s a single series would need.
  EXPECT_EQ(label->text, "Breakfast is ready.");
  until(4.25);
  // The first series' second call, at 4.2 s, takes the third and last line.
  EXPECT_EQ(label->text, "Hurry up!");
  until(5.3);
  // The second series' call at about 5.2 s found nothing left. Both series run under the same
  // name, so this check covers the two together.
  EXPECT_FALSE(trigger->IsScheduled("startspeak"));
  // Runs past 8.2 s, when the first series would have been due again, to show that nothing more
  // happens.
  until(9);
  EXPECT_EQ(label->text, "Hurry up!");
}

TEST_F(SpeakingTriggerTest, AnimatedTriggerWorksOnceAndFindsItsOwnAnimator) {
  // The animator is put on the trigger's own object and never assigned to the trigger, so it has
  // to be looked up there.
  engine::Animator* anim = animator(&trigger->gameObject(), {"Idle"});
  trigger->IsAnimated = true;
  trigger->AnimationName = "awake";
  walkIn();
  EXPECT_TRUE(anim->GetBool("awake"));
  // The switched-off collider is what makes the trigger work once: the second walk-in below meets
  // no zone.
  EXPECT_FALSE(trigger->GetComponent<engine::BoxCollider>()->enabled());
  leave(her);
  walkTo(her, {0, 0, 0});
  steps(1);
  // One series speaks at 0.2 and 4.2 s, giving line two. Had the return started another, its call
  // at about 0.24 s would have used line two and the label would already show line three.
  until(4.5);
  EXPECT_EQ(label->text, "Breakfast is ready.");  // one series only
}

TEST_F(PropTest, TaskTriggerSwitchesTheNextTaskAndItsExitSet) {
  auto* trigger = zone("Task", {0, 0, 0})->AddComponent<TriggerAction>();
  trigger->IsTriggerObj = true;
  trigger->IsExitAction = true;
  trigger->Trig_ActiveObj = hidden("Marker");
  trigger->Enable_Obj = {hidden("Shown")};
  // The null entry follows a real one: the real object must still be switched off, and the null
  // must give one error rather than a crash.
  trigger->Disable_Obj = {object("Hidden"), nullptr};
  trigger->Trigger_Deactive = object("OldTrigger");
  trigger->TastText = objective;
  trigger->NextTask = "Please wake up your husband.";
  // These two lists belong to the exit, unlike the similarly named Enable_Obj and Disable_Obj,
  // which act on entry.
  trigger->Enable_Objts = {hidden("OnLeaving")};
  trigger->Disable_Objts = {object("OffLeaving")};
  enter(her, &trigger->gameObject());
  EXPECT_TRUE(trigger->Trig_ActiveObj->activeSelf());
  EXPECT_TRUE(trigger->Enable_Obj[0]->activeSelf());
  EXPECT_FALSE(trigger->Disable_Obj[0]->activeSelf());
  EXPECT_FALSE(trigger->Trigger_Deactive->activeSelf());
  EXPECT_EQ(objective->text, "Please wake up your husband.");
  ASSERT_EQ(errors.size(), 1u);  // the empty entry, by list and index
  EXPECT_NE(errors[0].find("Disable_Obj[1] is empty"), std::string::npos) << errors[0];
  // The exit set must still be untouched while she stands inside.
  EXPECT_FALSE(trigger->Enable_Objts[0]->activeSelf());
  leave(her);
  EXPECT_TRUE(trigger->Enable_Objts[0]->activeSelf());
  EXPECT_FALSE(trigger->Disable_Objts[0]->activeSelf());
}

// The story sets a trigger off through its port without knowing the class.
TEST_F(PropTest, StoryTriggersATaskTriggerThroughItsPort) {
  GameObject* wake = zone("HusbandwakeTrigger", {0, 0, 0});
  auto* trigger = wake->AddComponent<TriggerAction>();
  trigger->IsTriggerObj = true;
  trigger->Enable_Obj = {hidden("Husband")};
  steps(1);
  auto* port = wake->GetComponent<story::PlayerTriggerable>();
  ASSERT_NE(port, nullptr);
  // Nobody walks into the zone in this test, so the port call alone has to set off the same
  // switching as an entry.
  port->Player_Triggered();
  EXPECT_TRUE(trigger->Enable_Obj[0]->activeSelf());
}

// ---------------------------------------------------------------- pick-ups

struct ItemCase {
  const char* itemName;
  // True when the item object is still active after the hand has touched it.
  bool stays;
  const char* objective;  // null: unchanged
  const char* heldShown;  // null: nothing in her hand
};

class ItemTest : public PropTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemTest, HandTakesTheItemByName) {
  const ItemCase& c = GetParam();
  // A marker text, so an objective left alone can be told from one that was cleared or rewritten.
  objective->text = "before";
  GameObject* itemObject = zone("Item", {0, 0, 0});
  itemObject->AddComponent<engine::MeshRenderer>();
  auto* item = itemObject->AddComponent<Items_Handler>();
  item->Item_Name = c.itemName;
  item->nextActiveobjects = {hidden("Next")};
  item->DeactiveObjects = {object("Gone")};
  enter(hand, itemObject);
  expectPickButtonHidden();
  EXPECT_TRUE(item->nextActiveobjects[0]->activeSelf());
  EXPECT_FALSE(item->DeactiveObjects[0]->activeSelf());
  EXPECT_EQ(itemObject->activeSelf(), c.stays);
  EXPECT_EQ(objective->text, c.objective ? c.objective : "before");
  // Both held things are checked in every case: for "Book" both comparisons are false, so neither
  // may appear.
  EXPECT_EQ(held->petfood->activeSelf(), c.heldShown == std::string("HeldPetFood"));
  EXPECT_EQ(held->cane->activeSelf(), c.heldShown == std::string("HeldCane"));
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  if (!c.stays) return;
  // An item that stays keeps flashing: its mesh toggles every half second.
  auto* mesh = itemObject->GetComponent<engine::MeshRenderer>();
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    // 25 steps of 0.02 s make half a second, so one toggle falls between neighbouring samples.
    // Only neighbours are compared, which keeps the check independent of whether the mesh starts
    // the loop on or off.
    steps(25);
    seen.push_back(mesh->enabled());
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_NE(seen[2], seen[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ItemTest,
    ::testing::Values(ItemCase{"PetFood", false, "Please go to the lawn and feed your Cat.",
                               "HeldPetFood"},
                      ItemCase{"SnakeCatcher", false, "please go and kill the snake.", "HeldCane"},
                      ItemCase{"Book", false, nullptr, ""},
                      ItemCase{"Newspaper", true, nullptr, ""}, ItemCase{"", true, nullptr, ""}),
    [](const auto& tested) {
      // Test names may not be empty, so the case with the empty item name needs a word of its own.
      return std::string(*tested.param.itemName ? tested.param.itemName : "Empty");
    });

TEST_F(PropTest, HeldBackItemWaitsUntilTheStoryOffersIt) {
  GameObject* itemObject = zone("Newspaper", {0, 0, 0});
  auto* mesh = itemObject->AddComponent<engine::MeshRenderer>();
  auto* item = itemObject->AddComponent<Items_Handler>();
  // Disabled before the first step, so neither the touch nor the flashing can begin before
  // Offer().
  item->setEnabled(false);
  item->nextActiveobjects = {hidden("NewspaperMarker")};
  enter(hand, itemObject);
  // 1.2 s, long enough for two toggles at the half-second pace. The hand's touch must have had no
  // effect either.
  steps(60);
  EXPECT_FALSE(item->nextActiveobjects[0]->activeSelf());
  EXPECT_TRUE(mesh->enabled());  // not flashing either
  // The hand has to go out first, so that the touch after the offer is a new entry.
  leave(hand);
  itemObject->GetComponent<story::OfferedItem>()->Offer();
  // 0.6 s after the offer one toggle has happened, which leaves the mesh off.
  steps(30);
  EXPECT_FALSE(mesh->enabled());
  enter(hand, itemObject);
  EXPECT_TRUE(item->nextActiveobjects[0]->activeSelf());
}

TEST_F(PropTest, FoodBoxFlashesTheBoxItPointsAt) {
  GameObject* box = object("CerealBox");
  auto* boxMesh = box->AddComponent<engine::MeshRenderer>();
  GameObject* shelf = object("Shelf");
  auto* shelfMesh = shelf->AddComponent<engine::MeshRenderer>();
  shelf->AddComponent<FoodItem>()->FoodBox = box;
  std::vector<bool> seen;
  for (int i = 0; i < 3; ++i) {
    // The samples come at 32, 62 and 92 frames, or 0.53, 1.03 and 1.53 s, each just after a
    // toggle: off, on, off. The shelf carrying the component keeps its own mesh on.
    frames(i == 0 ? 32 : 30);  // 0.53 s, then every half second
    seen.push_back(boxMesh->enabled());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(shelfMesh->enabled());
}

TEST_F(PropTest, HandPickUpsFlashAndLeaveTheScene) {
  auto* bag = zone("Bag", {0, 0, 0})->AddComponent<SchoolBagPick>();
  bag->ChildBag = hidden("ChildBag");
  bag->Active_obj = {hidden("BagDone")};
  enter(hand, &bag->gameObject());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_TRUE(bag->ChildBag->activeSelf());
  EXPECT_TRUE(bag->Active_obj[0]->activeSelf());
  EXPECT_FALSE(bag->gameObject().activeSelf());

  // The flash panel is shared by all three pick-ups, so it is switched off again before each next
  // one; otherwise the later checks would pass on the earlier flash.
  flash->SetActive(false);
  leave(hand);
  auto* thing = zone("Thing", {5, 0, 0})->AddComponent<Objects_Handler>();
  thing->Active_obj = {hidden("ThingDone")};
  thing->deactive_obj = {object("ThingBefore")};
  enter(hand, &thing->gameObject());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_TRUE(thing->Active_obj[0]->activeSelf());
  EXPECT_FALSE(thing->deactive_obj[0]->activeSelf());
  EXPECT_FALSE(thing->gameObject().activeSelf());

  flash->SetActive(false);
  leave(hand);
  auto* clothes = zone("Uniform", {-5, 0, 0})->AddComponent<Uniformchange>();
  // The test keeps its own handle to the material, so it can compare the texture after the clothes
  // have been taken.
  auto dress = std::make_shared<engine::Material>("_mother");
  clothes->_material = dress;
  clothes->Uniform = engine::Textures::Find("checker");
  clothes->next_Task = "Please take the bags.";
  clothes->Active_obj = {hidden("Dressed")};
  enter(hand, &clothes->gameObject());
  EXPECT_TRUE(flash->activeSelf());
  expectPickButtonHidden();
  EXPECT_EQ(objective->text, "Please take the bags.");
  EXPECT_TRUE(clothes->Active_obj[0]->activeSelf());
  EXPECT_FALSE(clothes->gameObject().activeSelf());
  EXPECT_EQ(dress->mainTexture(), clothes->Uniform);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PropTest, PickUpsIgnoreTheBodyAndTakeOnlyTheHand) {
  auto* bag = zone("Bag", {0, 0, 0})->AddComponent<SchoolBagPick>();
  bag->ChildBag = hidden("ChildBag");
  // The mother's body, tagged "Player", enters the same kind of zone that the hand, tagged "Hand",
  // empties in the test above.
  enter(her, &bag->gameObject());
  EXPECT_TRUE(bag->gameObject().activeSelf());
  EXPECT_FALSE(flash->activeSelf());
}

// ---------------------------------------------------------------- switches and timers

TEST_F(PropTest, SelfHidingPanelHidesAfterItsTimeOnEachActivation) {
  GameObject* panel = hidden("Flash");
  // Added while the panel is inactive, so the time is counted from an activation and not from
  // creation. The second round shows that the count starts afresh: 27 frames are 0.45 s and 31 are
  // 0.52 s, either side of the 0.5 s limit.
  panel->AddComponent<DisableObject>()->DisableTime = 0.5f;
  for (int round = 0; round < 2; ++round) {
    panel->SetActive(true);
    frames(27);  // 0.45 s
    EXPECT_TRUE(panel->activeSelf()) << "round " << round;
    frames(4);
    EXPECT_FALSE(panel->activeSelf()) << "round " << round;
    frames(30);
  }
}

TEST_F(PropTest, WaterSplashFlickersThenGoesAtFourSeconds) {
  GameObject* splash = object("Splash");
  auto* sprite = splash->AddComponent<engine::SpriteRenderer>();
  splash->AddComponent<WaterSplashing>();
  // Tells whether the object still exists. The plain pointer could not be used for that once the
  // splash has been destroyed.
  const engine::Ref<GameObject> alive(splash);
  int flips = 0;
  bool last = sprite->flipX;
  for (int i = 0; i < 235; ++i) {  // 3.92 s
    frames(1);
    if (sprite->flipX != last) ++flips;
    last = sprite->flipX;
  }
  // A flip about every 0.1 s gives 39 in 3.92 s; the margin of one allows for a flip landing on a
  // neighbouring frame.
  EXPECT_NEAR(flips, 39, 1);
  EXPECT_TRUE(alive);
  // Brings the total to 241 frames, about 4.02 s, just past the end of the splash.
  frames(6);
  EXPECT_FALSE(alive);
}

TEST_F(PropTest, TriggerSwitchesReactToTheirOwnVisitors) {
  auto* filter = zone("Filter", {0, 0, 0})->AddComponent<DestoryObject>();
  filter->TagName = "Children";
  GameObject* child = person("Child", "Children");
  GameObject* snake = zone("Snake", {10, 0, 0});
  snake->AddComponent<Snake_Handler>();
  GameObject* cane = person("cane", "Untagged");
  // Declared before the sink, which writes into it by reference, so that it is destroyed after the
  // sink.
  std::vector<std::string> infos;
  engine::ScopedLogSink log{[&](engine::LogLevel l, const std::string& m) {
    if (l == engine::LogLevel::Info) infos.push_back(m);
  }};
  enter(her, &filter->gameObject());
  EXPECT_TRUE(her->activeSelf());
  walkTo(child, {0, 0, 0});
  steps(1);
  EXPECT_FALSE(child->activeSelf());
  walkTo(cane, {10, 0, 0});
  steps(1);
  // Compares the whole list, so it also shows that the entries of the mother and the child into
  // the filter logged no info message.
  EXPECT_EQ(infos, std::vector<std::string>{"Hitted object"});
}

TEST_F(PropTest, SwitchPairAndNavigationMarkerComeOnAsTheMotherWalksIn) {
  auto* pair = zone("Pair", {0, 0, 0})->AddComponent<objectON>();
  pair->obj1 = hidden("Shown");
  pair->obj2 = object("Hidden");
  GameObject* hud = object(kits::HUDNavigationCanvas::kObjectName);
  hud->AddComponent<kits::HUDNavigationCanvas>();
  GameObject* markers = object("Markers");
  // The marker sits two levels below the canvas object, under a "Markers" parent, and the gate's
  // component is given no pointer to it.
  markers->transform().SetParent(&hud->transform());
  GameObject* school = hidden("SchoolMarker");
  school->transform().SetParent(&markers->transform());
  zone("Gate", {5, 0, 0})->AddComponent<hudckon>();
  std::vector<std::string> infos;
  engine::ScopedLogSink log{[&](engine::LogLevel l, const std::string& m) {
    if (l == engine::LogLevel::Info) infos.push_back(m);
  }};
  enter(hand, &pair->gameObject());  // only the mother's body counts
  EXPECT_FALSE(pair->obj1->activeSelf());
  leave(hand);
  enter(her, &pair->gameObject());
  EXPECT_TRUE(pair->obj1->activeSelf());
  EXPECT_FALSE(pair->obj2->activeSelf());
  walkTo(her, {5, 0, 0});
  steps(1);
  EXPECT_TRUE(school->activeSelf());
  EXPECT_EQ(infos, std::vector<std::string>{"1111111111111111111111"});
  hud->SetActive(false);  // without the canvas the switch says what it lacks
  // Staying in the gate would bring no new entry, so she goes out and comes back with the canvas
  // inactive.
  leave(her);
  walkTo(her, {5, 0, 0});
  steps(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("HUDNavigationCanvas"), std::string::npos) << errors[0];
}

TEST_F(PropTest, IndicatorLightsOnlyThreeLevelsDown) {
  auto* deep = zone("Deep", {0, 0, 0})->AddComponent<objectOn_Find>();
  deep->indicator = object("Indicator");
  // Builds Indicator > Frame > Holder > Marker, so the hidden marker is the third level below the
  // indicator. The shallow indicator has no children at all, and must be neither switched on nor
  // reported as an error.
  GameObject* frame1 = object("Frame");
  frame1->transform().SetParent(&deep->indicator->transform());
  GameObject* holder = object("Holder");
  holder->transform().SetParent(&frame1->transform());
  GameObject* marker = hidden("Marker");
  marker->transform().SetParent(&holder->transform());
  auto* shallow = zone("Shallow", {5, 0, 0})->AddComponent<objectOn_Find>();
  shallow->indicator = hidden("Lonely");
  enter(her, &deep->gameObject());
  EXPECT_TRUE(marker->activeSelf());
  walkTo(her, {5, 0, 0});
  steps(1);
  EXPECT_FALSE(shallow->indicator->activeSelf());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PropTest, DeskBringsOutItsThingsASecondAfterAsked) {
  auto* desk = object("Desk")->AddComponent<Table_Obj>();
  desk->keyboard = hidden("Keyboard");
  desk->book = hidden("DeskBook");
  steps(1);
  // The operation is called by name, and the assertion stops the test if that name is not found.
  ASSERT_TRUE(engine::CallOperation(*desk, "keyboard_On", {}));
  frames(30);
  ASSERT_TRUE(engine::CallOperation(*desk, "book_On", {}));
  // The keyboard is now 62 frames, or 1.03 s, past its request, and the book only 32 frames, or
  // 0.53 s. Each request therefore has its own delay, and the second does not restart or hasten
  // the first.
  frames(32);
  EXPECT_TRUE(desk->keyboard->activeSelf());
  EXPECT_FALSE(desk->book->activeSelf());
  frames(30);
  EXPECT_TRUE(desk->book->activeSelf());
}

// The desk's completion: the level stops counting at once and is completed
// (coins and the completion message) two seconds later.
class DeskCompletionTest : public game_test::GameTest {};

TEST_F(DeskCompletionTest, LevelCompletesTwoSecondsAfterTheDeskAsks) {
  GameObject* holder = GameObject::Create("Game_Controller");
  holder->SetActive(false);  // only its completion is wanted here
  auto* controller = holder->AddComponent<Game_Controller>();
  controller->LevelCompMsg = GameObject::Create("LevelCompMsg");
  controller->LevelCompMsg->SetActive(false);
  Game_Controller::instance = controller;
  prefs().SetInt(store_keys::Coins, 100);
  // Set to true first, so that the check after the call sees a real change.
  GlobalScripts::GameStarted = true;
  auto* desk = GameObject::Create("Desk")->AddComponent<Table_Obj>();
  frames(1);
  ASSERT_TRUE(engine::CallOperation(*desk, "Level_Completed", {}));
  EXPECT_FALSE(GlobalScripts::GameStarted);
  frames(118);  // 1.97 s
  EXPECT_FALSE(controller->LevelCompMsg->activeSelf());
  EXPECT_EQ(prefs().GetInt(store_keys::Coins), 100);
  // 121 frames in all, about 2.02 s. The coins go from 100 to 600, so completion adds 500, and it
  // does so together with the message rather than at the request.
  frames(3);
  EXPECT_TRUE(controller->LevelCompMsg->activeSelf());
  EXPECT_EQ(prefs().GetInt(store_keys::Coins), 600);
}

}  // namespace
}  // namespace world_test
