/*
 * Turns a figure's entry into a named trigger zone into a step of the family story. OnTriggerEnter
 * looks the zone's name up in kRoutes, asks Takes whether the entry counts, runs the row's
 * reaction and then raises trigger_hitted for two seconds. A reaction acts on the spot or starts a
 * Sequence that steps through camera views, animation states and waits. The current Player, the
 * cameras and the dummy figures live in the Game_Controller behind Scripthandler, so a reaction on
 * one rig can decide which figure is played next. Breakfast has its own path: Cooking_Food sets
 * IsCooking, Update fills the slider, and FinishCooking opens the serving spots one after another.
 */
#include "game/family/Character_Controller.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Coins.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/MenuChoices.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/core/StoryPorts.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/FigureHandover.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/Hand_objects.hpp"

using engine::WaitForSeconds;
using family::Hide;
using family::Named;
using family::PlaceAt;
using family::PlayState;
using family::Show;

// Shared by the copies on all rigs. KitchenCookies and KitchenCake read the counter dishes through
// it.
engine::Ref<Character_Controller> Character_Controller::instance;

namespace {

// Holding time for a full bar; the fill runs from 0 to 1.
constexpr float kCookingSeconds = 6.f;
constexpr float kTriggerGuardSeconds = 2.f;
// Index of a layer in the figure's Animator. SetCarrying gives it weight 1 or 0, so it has to
// match the layer order of each rig that carries something.
constexpr int kCarryingLayer = 6;

// The index is not checked here. Callers use child 0 of a rig as the figure's body: hiding that
// child takes the figure out of sight while the rig object itself stays active.
engine::GameObject& ChildOf(const engine::GameObject& object, int index) {
  return object.transform().GetChild(index).gameObject();
}

// Faces `object` the way `place` faces, leaving it where it stands.
void TurnAs(engine::GameObject& object, const engine::GameObject& place) {
  object.transform().setRotation(place.transform().rotation());
}

// Turns `object` on the spot to face `target`, upright.
void TurnTowards(engine::GameObject& object, const engine::GameObject& target) {
  const engine::Vec3 to = target.transform().position() - object.transform().position();
  const engine::Vec3 level(to.x, 0, to.z);
  // Within 0.001 units on the ground plane there is no direction to face. A target straight
  // overhead, say 2 units up, gives level (0, 0, 0), and the object keeps its rotation.
  if (engine::SqrMagnitude(level) < 1e-6f) return;
  object.transform().setRotation(engine::LookRotation(level));
}

// Sets off the task trigger on the named object, when the scene has one.
void SetOffTaskTrigger(std::string_view name) {
  engine::GameObject* found = engine::GameObject::Find(name);
  if (!found) return;
  // An object without the component is passed over quietly, just like a name the scene lacks.
  if (auto* trigger = found->GetComponent<story::PlayerTriggerable>()) trigger->Player_Triggered();
}

// A car zone takes her into the car only where a bay is painted for the
// drive: with none live she would sit in a car with nowhere to go.
bool BayToDriveTo() {
  return engine::GameObject::FindWithTag("Parking") != nullptr;
}

}  // namespace

// The routing table: a name counts only while the guard is down (and, for a
// row with a condition, while it holds), and at most one row acts, the first
// whose name matches.
const Character_Controller::Route Character_Controller::kRoutes[] = {
    {"PetFoodTrigger", &Character_Controller::PetFood},
    {"HusbandwakeTrigger", &Character_Controller::HusbandWake},
    {"NewsPaperAnimation", &Character_Controller::NewspaperAnimation},
    {"NewspaperPick", &Character_Controller::NewspaperPick},
    {"BookPickTrigger", &Character_Controller::BookPick},
    {"PaymentTrigger", &Character_Controller::Payment},
    {"NewsPaperdrop", &Character_Controller::NewspaperDrop},
    {"SickChildTrigger", &Character_Controller::SickChild},
    {"MotherCarTrigger", &Character_Controller::MotherCar, BayToDriveTo},
    {"MotherCarTriggerPark", &Character_Controller::MotherCar, BayToDriveTo},
    {"MotherCarTrigger4", &Character_Controller::MotherCar4, BayToDriveTo},
    {"Doctor_Trigger", &Character_Controller::Doctor},
    {"BacktocarTrigger", &Character_Controller::MotherCar, BayToDriveTo},
    {"GirlwakeTrigger", &Character_Controller::GirlWake},
    {"BoywakeTrigger", &Character_Controller::BoyWake},
    {"BoyDin_Trigger", &Character_Controller::BoyDinner},
    {"BreakfastTrigger", &Character_Controller::Breakfast},
    {"ServedTriggerHusband", &Character_Controller::ServeHusband},
    {"ServedTriggerBoy", &Character_Controller::ServeBoy},
    {"ServedTriggerGirl", &Character_Controller::ServeGirl},
    {"BoyBagTrigger", &Character_Controller::SchoolBag},
    {"GirlBagTrigger", &Character_Controller::SchoolBag},
    {"BoyCarTrigger", &Character_Controller::BoyCar},
    {"GirlCarTrigger", &Character_Controller::GirlCar, BayToDriveTo},
    {"Kit_Cookies_Trigger", &Character_Controller::KitchenCookies},
    {"Kit_Cake_Trigger", &Character_Controller::KitchenCake},
    {"GirlDin_Trigger", &Character_Controller::GirlDinner},
    {"FatherDinning", &Character_Controller::FatherDinner},
    {"MotherTalkTrigger", &Character_Controller::MotherTalk},
    {"canepickTrigger", &Character_Controller::CanePick},
    {"AttackPosTrigger", &Character_Controller::AttackPosition},
};

// Publishes the members by name to the visitor. taken_ and takenFrame_ stay out: they matter only
// during the frame of the last routed entry.
void Character_Controller::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("Scripthandler", Scripthandler);
  v.field("DoorButton", DoorButton);
  v.field("PickItemBtn", PickItemBtn);
  v.field("NextObjective", NextObjective);
  v.field("CookingSlider", CookingSlider);
  v.field("CookingBtn", CookingBtn);
  v.field("Food_Items", Food_Items);
  v.field("DinPos1", DinPos1);
  v.field("DinPos2", DinPos2);
  v.field("DinPos3", DinPos3);
  v.field("kitchenPos1", kitchenPos1);
  v.field("KitchenPos2", KitchenPos2);
  v.field("S_Item1", S_Item1);
  v.field("S_Item2", S_Item2);
  v.field("S_Item3", S_Item3);
  v.field("kit_Cookies", kit_Cookies);
  v.field("Kit_Cake", Kit_Cake);
  v.field("CoinsSound", CoinsSound);
  v.field("trigger_hitted", trigger_hitted);
  v.field("IsCooking", IsCooking);
  v.op("Cooking_Food", this, &Character_Controller::Cooking_Food);
}

void Character_Controller::Awake() {
  // Every copy that wakes overwrites this, so with several rigs the last Awake to run decides
  // which copy instance names.
  instance = this;
}

// Both flags are also reflected fields; whatever value they were given before Start is dropped
// here, so play begins with the guard down and no cooking under way.
void Character_Controller::Start() {
  trigger_hitted = false;
  IsCooking = false;
}

// ---------------------------------------------------------------- cooking

void Character_Controller::Cooking_Food(bool press) {
  // Only the flag is kept here; the bar itself grows in Update, frame by frame, for as long as
  // this stays true.
  IsCooking = press;
  if (press) {
    FigureAnimator().SetFloat("Cooking", 1);
    PlaceAt(gameObject(), Named("CookingPos"));
    return;
  }
  // Letting go early loses everything cooked so far.
  CookingSlider->fillAmount = 0;
  FigureAnimator().SetFloat("Cooking", 0);
}

// Behind the pause panel the pot waits: a held button cooks on after RESUME.
void Character_Controller::Update() {
  // The full bar also makes FinishCooking run once per hold: while the button is still down the
  // fill stays at 1 and stops here, and a release empties the bar but clears IsCooking as well.
  if (!IsCooking || !CookingSlider || CookingSlider->fillAmount >= 1) return;
  if (Scripthandler && Scripthandler->Paused()) return;
  // The step scales with frame time, so the total does not depend on frame rate: at 0.05 s a frame
  // it adds about 0.0083 and the bar is full after some 120 frames.
  CookingSlider->fillAmount += engine::Time::deltaTime() / kCookingSeconds;
  if (CookingSlider->fillAmount >= 1) FinishCooking();
}

// Passes from cooking to serving: the bowl moves from the stove to the hands, the cooking controls
// vanish, and DinPos1, the husband's spot, opens as the first stop.
void Character_Controller::FinishCooking() {
  Game_Controller& level = Level();
  Hide(level.soup_bowl);
  Show(Held().SoupBowl);
  Hide(CookingBtn);
  FigureAnimator().SetFloat("Cooking", 0);
  // The slider's parent is hidden rather than the slider, so the frame around the bar goes with
  // it.
  CookingSlider->transform().parent()->gameObject().SetActive(false);
  // The soup is the husband's: the line names whom the dish in hand is for.
  SetObjective("Please serve breakfast to your Husband.");
  Show(Food_Items);
  SetCarrying(true);
  Show(DinPos1);
  RetireStove();
  level.SetWalkingControls(true);
}

// The food is cooked: the way to the stove, its zone and its button go, or
// the walking controls would come back with a LIGHT STOVE that starts over.
void Character_Controller::RetireStove() {
  // Ask_Breakfast switches on children 0 and 1 of this object. Here all its children go off, while
  // the object itself stays active.
  if (engine::GameObject* stove = engine::GameObject::Find("Stove_directTriger"))
    for (int i = 0; i < stove->transform().childCount(); ++i) ChildOf(*stove, i).SetActive(false);
  if (engine::GameObject* fire = engine::GameObject::Find("FireButton")) fire->SetActive(false);
}

// ---------------------------------------------------------------- trigger routing

bool Character_Controller::RoutesTrigger(std::string_view name) {
  // Answers for the name alone: it is true even while the guard is up or the row's condition
  // fails.
  return RouteOf(name) != nullptr;
}

const Character_Controller::Route* Character_Controller::RouteOf(std::string_view name) {
  // Names must match in full, case included: "MotherCarTriggerPark" does not stop at the
  // "MotherCarTrigger" row. The pointer returned leads into the static table and stays valid.
  for (const Route& route : kRoutes)
    if (route.name == name) return &route;
  return nullptr;
}

bool Character_Controller::Takes(const engine::GameObject& zone) const {
  const Route* route = RouteOf(zone.name);
  // An unknown name gets true, not false: the routing has no say over such a zone and must not
  // block the zone's own trigger.
  if (!route) return true;
  // Makes the answer independent of who is called first. If the zone asks before OnTriggerEnter,
  // the guard is still down; if it asks afterwards in the same frame, trigger_hitted is already
  // up, and without this line an accepted entry would look refused.
  if (taken_.get() == &zone && takenFrame_ == engine::Time::frameCount()) return true;
  return !trigger_hitted && (!route->live || route->live());
}

void Character_Controller::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& entered = other.gameObject();
  // Coins count whatever the guard says.
  if (entered.CompareTag("Coin")) CollectCoin(entered);
  const Route* route = RouteOf(entered.name);
  // Takes says true for unknown names, so the null check must come first; otherwise the call
  // through route->react below would dereference null.
  if (!route || !Takes(entered)) return;
  // Zone and frame are kept together: the same zone entered again in a later frame, while the
  // guard is up, must not pass as already accepted.
  taken_ = &entered;
  takenFrame_ = engine::Time::frameCount();
  family::TellTaskDone(entered.name);
  (this->*route->react)(entered);
  // Raised whatever the reaction did, even for the empty AttackPosition. An exception leaving the
  // reaction skips this line, and the guard stays down.
  trigger_hitted = true;
  // While the flag is up no further entry gets this far, so a second timer is not started on top
  // of the first. An entry taken at 10 s blocks others until about 12 s.
  StartSequence("trigger_False", trigger_False());
}

void Character_Controller::CollectCoin(engine::GameObject& coin) {
  // The sound is optional; a coin counts without it.
  if (CoinsSound) CoinsSound->Play();
  engine::Destroy(&coin);
  coins::Earn(1);
}

engine::Sequence Character_Controller::trigger_False() {
  co_await WaitForSeconds{kTriggerGuardSeconds};
  trigger_hitted = false;
}

// Ends a level on the spot: the figure is put at its place, the camera changes to the first of
// Cam_Positions, and the walking controls stay off while Level_Completed runs.
void Character_Controller::PetFood(engine::GameObject&) {
  Game_Controller& level = Level();
  Play("PetFood");
  PlaceAt(gameObject(), Named("PetFoodPos"));
  level.SetWalkingControls(false);
  Hide(level.PlayerCamera);
  Show(level.StartCamera);
  PlaceAt(*level.StartCamera, *level.Cam_Positions[0]);
  Flash();
  StartSequence("Level_Completed", Level_Completed());
}

void Character_Controller::HusbandWake(engine::GameObject&) {
  StartSequence("wakeup_Father", wakeup_Father());
  // The sequence runs on over several seconds; the zone's own task trigger is set off now, in the
  // frame of the entry. GirlWake and BoyWake do the same.
  SetOffTaskTrigger("HusbandwakeTrigger");
}

void Character_Controller::NewspaperAnimation(engine::GameObject&) {
  StartSequence("Newpaper_Seller", Newpaper_Seller());
}

void Character_Controller::NewspaperPick(engine::GameObject&) {
  Play("Pick_Down");
  Show(Held().newspaper);
  Flash();
}

void Character_Controller::BookPick(engine::GameObject&) {
  Play("Pick");
  Named("Book").SetActive(false);
  // Taken from the body of the current Player, whereas the newspaper comes from the shared
  // Hand_objects::ins. HeldByPlayer throws when that body has no Hand_objects.
  Show(HeldByPlayer().book);
  Flash();
}

void Character_Controller::Payment(engine::GameObject&) {
  Play("Pick");
  PlayState(Named("ShopKeeper"), "Pick_Up");
  Flash();
}

void Character_Controller::NewspaperDrop(engine::GameObject&) {
  Play("Pick");
  Hide(Held().newspaper);
  Flash();
}

// The mother picks the sick son up: he rides on her arms (child 1 of her rig).
void Character_Controller::SickChild(engine::GameObject&) {
  Game_Controller& level = Level();
  Flash();
  SetObjective("Please take your child to the hospital.");
  SetCarrying(true);
  engine::Transform& boy = level.DummyBoy->transform();
  const engine::Transform& arms = level.PlayerMother->transform().GetChild(1);
  // As a child of her rig he moves along with her without further code. Doctor later moves him
  // under a level object again.
  boy.SetParent(&level.PlayerMother->transform());
  boy.SetPositionAndRotation(arms.position(), arms.rotation());
  // A local scale can be copied as it is because the boy and the arms now have the same parent.
  // Copied before SetParent, it would be relative to a different one.
  boy.setLocalScale(arms.localScale());
}

// Serves three rows of the table. Only the body disappears at once; the rig stays active until
// MotherCar_Active switches it off 2.5 s later.
void Character_Controller::MotherCar(engine::GameObject&) {
  SwitchToCar();
  ChildOf(*Level().Player, 0).SetActive(false);
  StartSequence("MotherCar_Active", MotherCar_Active());
}

void Character_Controller::MotherCar4(engine::GameObject&) {
  SwitchToCar();
  engine::GameObject& player = *Level().Player;
  ChildOf(player, 0).SetActive(false);
  // Child 2 exists only on a rig with three or more children, hence the count check.
  // MotherCar_Active turns child 0 back on but leaves this one hidden.
  if (player.transform().childCount() > 2) ChildOf(player, 2).SetActive(false);
  StartSequence("MotherCar_Active", MotherCar_Active());
}

void Character_Controller::Doctor(engine::GameObject& trigger) {
  Game_Controller& level = Level();
  // Switched off so that walking through the zone again cannot replay the closing scene.
  trigger.SetActive(false);
  Flash();
  PlaceAt(*level.DummyPlayer, Named("Mothercheckup_pos"));
  engine::GameObject& boy = *level.DummyBoy;
  // Takes the boy off the mother's rig, where SickChild put him, so he no longer follows her.
  // Levels needs at least four entries for this index.
  boy.transform().SetParent(&level.Levels[3]->transform());
  PlaceAt(boy, Named("Childcheckup_pos"));
  boy.SetActive(true);
  CutSceneCameraAt("Doctorcam_pos");
  Show(level.DummyPlayer);
  ChildOf(*level.Player, 0).SetActive(false);
  PlayState(*level.DummyPlayer, "Talking");
  // The doctor's Animator is switched on only now, so he starts moving with the scene. A figure
  // without one is left as it is.
  if (auto* doctor = Named("Doctor_Character").GetComponent<engine::Animator>())
    doctor->setEnabled(true);
  StartSequence("Level_Completed", Level_Completed());
}

void Character_Controller::GirlWake(engine::GameObject&) {
  StartSequence("wakeup_Jerry", wakeup_Jerry());
  SetOffTaskTrigger("GirlwakeTrigger");
}

void Character_Controller::BoyWake(engine::GameObject&) {
  StartSequence("wakeup_Jhon", wakeup_Jhon());
  SetOffTaskTrigger("BoywakeTrigger");
}

// The son's chair is his once: left live, the daughter walking past it would
// sit him down again.
void Character_Controller::BoyDinner(engine::GameObject& trigger) {
  trigger.SetActive(false);
  StartSequence("BoyDin_TrigAct", BoyDin_TrigAct());
}

void Character_Controller::Breakfast(engine::GameObject&) {
  StartSequence("Ask_Breakfast", Ask_Breakfast());
}

void Character_Controller::ServeHusband(engine::GameObject&) {
  StartSequence("ServerdHusband", ServerdHusband());
}

void Character_Controller::ServeBoy(engine::GameObject&) {
  StartSequence("ServerdBoy", ServerdBoy());
}

void Character_Controller::ServeGirl(engine::GameObject&) {
  StartSequence("ServerdGirl", ServerdGirl());
}

void Character_Controller::SchoolBag(engine::GameObject&) {
  Flash();
  Show(Held().SchoolBag);
}

// This row needs no parking bay: the son getting in starts no drive but hands play to the
// daughter, and it is her GirlCar that calls for the car.
void Character_Controller::BoyCar(engine::GameObject&) {
  Flash();
  StartSequence("BoyInsideCar", BoyInsideCar());
}

void Character_Controller::GirlCar(engine::GameObject&) {
  Flash();
  StartSequence("GirlInsideCar", GirlInsideCar());
}

// One link of the serving chain, in which each step hides its own spot and shows the next:
// DinPos1, kitchenPos1, DinPos2, KitchenPos2, DinPos3. That order, not a counter, keeps the dishes
// in sequence.
void Character_Controller::KitchenCookies(engine::GameObject&) {
  Flash();
  // The dish is looked up through instance, while kitchenPos1 and DinPos2 come from this copy.
  // Where the two are different copies, each needs its own references set.
  Hide(instance->kit_Cookies);
  Show(Held().Cookies);
  SetObjective("Please serve breakfast to your Son.");
  SetCarrying(true);
  Hide(kitchenPos1);
  Show(DinPos2);
}

void Character_Controller::KitchenCake(engine::GameObject&) {
  Flash();
  Hide(instance->Kit_Cake);
  Show(Held().Cake);
  SetObjective("Please serve breakfast to your Daughter.");
  SetCarrying(true);
  Hide(KitchenPos2);
  Show(DinPos3);
}

// The played figure is exchanged for a seated one: DummyGirl appears at the table and the body of
// playerJerry is hidden, so she is not seen twice. FatherDinner does the same for the father.
void Character_Controller::GirlDinner(engine::GameObject& trigger) {
  Game_Controller& level = Level();
  trigger.SetActive(false);
  Flash();
  PlaceAt(*level.DummyGirl, Named("TablePosJerry"));
  CutSceneCameraAt("CamPos9");
  Show(level.DummyGirl);
  ChildOf(*level.playerJerry, 0).SetActive(false);
  PlayState(*level.DummyGirl, "SitFist");
  StartSequence("Level_Completed", Level_Completed());
}

void Character_Controller::FatherDinner(engine::GameObject& trigger) {
  Game_Controller& level = Level();
  trigger.SetActive(false);
  Flash();
  PlaceAt(*level.DummyFather, Named("SitPosF"));
  CutSceneCameraAt("Pos5cam");
  Show(level.DummyFather);
  ChildOf(*level.playerfather, 0).SetActive(false);
  PlayState(*level.DummyFather, "Sit");
  StartSequence("Level_Completed", Level_Completed());
}

void Character_Controller::MotherTalk(engine::GameObject&) {
  Game_Controller& level = Level();
  PlaceAt(*level.PlayerMother, Named("MotherPos1"));
  // Only the reference changes; no rig or camera is shown or hidden as in HandControlTo. From here
  // on, code that goes through level.Player, such as HeldByPlayer and MotherCar, acts on the
  // mother.
  level.Player = level.PlayerMother;
}

void Character_Controller::CanePick(engine::GameObject&) {
  Play("Pick");
  Show(HeldByPlayer().cane);
  Flash();
}

// The snake fight runs on the level controller's attack button; reaching the
// spot only raises the guard.
void Character_Controller::AttackPosition(engine::GameObject&) {}

// ---------------------------------------------------------------- story sequences

engine::Sequence Character_Controller::MotherCar_Active() {
  co_await WaitForSeconds{2.5f};
  // Looked up after the wait, so the figure switched off is whoever is Player at that moment.
  engine::GameObject& player = *Level().Player;
  ChildOf(player, 0).SetActive(true);  // whole again when next shown
  player.SetActive(false);
}

// Two shots, 4 s of the mother talking and 3 s of the father waking, before play passes to the
// father's rig after about 7 s.
engine::Sequence Character_Controller::wakeup_Father() {
  Game_Controller& level = Level();
  Flash();
  TakeControls();
  View("WakeupHusbandPos_Cam");
  PlayState(*level.Player, "Talking");
  co_await WaitForSeconds{4};

  Flash();
  engine::GameObject& father = Named("DummyFather");
  PlaceAt(father, Named("FatherWakeup_Pos"));
  View("Pos4cam");
  // The blanket is optional: a scene without one plays the shot all the same.
  if (engine::GameObject* blanket = engine::GameObject::Find("blankit")) blanket->SetActive(false);
  PlayState(father, "awake");
  co_await WaitForSeconds{3};

  Flash();
  father.SetActive(false);
  // HandControlTo below hides the current Player, so DummyPlayer is shown in the kitchen to keep
  // the mother in the scene, cooking.
  Show(level.DummyPlayer);
  PlaceAt(*level.DummyPlayer, Named("MomKitchenPos"));
  PlayState(*level.DummyPlayer, "CookingF");
  HandControlTo(level.playerfather, level.PlayerCameraFather, Named("PlayerPosFather"));
}

engine::Sequence Character_Controller::wakeup_Jerry() {
  Game_Controller& level = Level();
  Flash();
  TakeControls();
  TurnAs(*level.Player, Named("MotherPos1"));
  View("CamPos6");
  PlayState(*level.Player, "Talking");
  co_await WaitForSeconds{4};

  Flash();
  engine::GameObject& girl = Named("Jerry");
  PlaceAt(girl, Named("JerryWakeup_Pos"));
  View("CamPos7");
  PlayState(girl, "awake");
  co_await WaitForSeconds{3};

  Flash();
  // Unlike the father and the son, the girl stays in view and play returns to the same figure. Her
  // own rig takes over only at the end of BoyDin_TrigAct, which also removes this figure.
  PlayState(girl, "Idle");
  ReturnControls();
}

engine::Sequence Character_Controller::wakeup_Jhon() {
  Game_Controller& level = Level();
  Flash();
  TakeControls();
  TurnAs(*level.Player, Named("MotherPos2"));
  View("CamPos4");
  PlayState(*level.Player, "Talking");
  co_await WaitForSeconds{4};

  Flash();
  engine::GameObject& boy = Named("Jhon");
  PlaceAt(boy, Named("JhonWakeup_Pos"));
  View("CamPos5");
  if (engine::GameObject* blanket = engine::GameObject::Find("BoyBlankit"))
    blanket->SetActive(false);
  PlayState(boy, "awake");
  co_await WaitForSeconds{3};

  Flash();
  // The waking figure goes before the son's playable rig is shown, or there would be two of him.
  boy.SetActive(false);
  Show(level.DummyPlayer);
  PlayState(*level.DummyPlayer, "CookingF");
  PlaceAt(*level.DummyPlayer, Named("MotherPos_Kitchen"));
  HandControlTo(level.playerJhon, level.PlayerCameraJhon, Named("PlayerPosJhon"));
}

engine::Sequence Character_Controller::BoyDin_TrigAct() {
  Game_Controller& level = Level();
  Flash();
  PlaceAt(*level.DummyBoy, Named("TablePosJhon"));
  // TakeControls would not do here: it hides level.PlayerCamera, but the son is followed by a
  // camera of his own.
  Hide(level.PlayerCameraJhon);
  Show(level.StartCamera);
  View("CamPos8");
  Show(level.DummyBoy);
  PlayState(*level.DummyBoy, "SitFist");
  ChildOf(*level.playerJhon, 0).SetActive(false);
  co_await WaitForSeconds{3};

  Flash();
  // The daughter's cut-scene figure leaves: the player walks her from where she woke.
  Named("Jerry").SetActive(false);
  HandControlTo(level.playerJerry, level.PlayerCameraJerry, Named("JerryWakeup_Pos"));
}

engine::Sequence Character_Controller::Ask_Breakfast() {
  Game_Controller& level = Level();
  Flash();
  PlaceAt(*level.Player, Named("BreakfastaskPos"));
  TakeControls();
  View("CamPos5");
  PlayState(*level.Player, "Talking");
  co_await WaitForSeconds{3.5f};

  // The mother asks each of them in turn, and each answers from the table.
  struct Exchange {
    const char* view;
    ObjectRef Game_Controller::*figure;
    const char* state;
  };
  // The figures are pointers to members, so the table can be static and still be read against the
  // live level: "Player" means the figure being played when its turn comes. Six turns of 4 s after
  // the opening 3.5 s make 27.5 s.
  static const Exchange kTurns[] = {
      {"CamPos2", &Game_Controller::DummyFather, "Sit_talk"},
      {"CamPos5", &Game_Controller::Player, "Talking"},
      {"CamPos3", &Game_Controller::DummyBoy, "Sit_talk"},
      {"CamPos5", &Game_Controller::Player, "Talking"},
      {"CamPos4", &Game_Controller::DummyGirl, "Sit_talk"},
      {"CamPos5", &Game_Controller::Player, "Talking"},
  };
  for (const Exchange& turn : kTurns) {
    Flash();
    View(turn.view);
    // The dot binds tighter than .*, so this reads as level.*(turn.figure).
    PlayState(*(level.*turn.figure), turn.state);
    co_await WaitForSeconds{4};
  }

  Flash();
  Show(level.PlayerCamera);
  Hide(level.StartCamera);
  level.SetWalkingControls(true);
  // Asked: the line moves on with the story, to the stove the footprints lead to.
  SetObjective("Light the stove in the kitchen.");
  engine::GameObject& stove = Named("Stove_directTriger");
  ChildOf(stove, 0).SetActive(true);  // the way to the stove
  ChildOf(stove, 1).SetActive(true);  // its action button
}

// The dish moves from hand to table at the start of the shot, and the counter spot for the next
// dish opens at once; the 4 s wait only holds the view before the controls return.
engine::Sequence Character_Controller::ServerdHusband() {
  Flash();
  TakeControls();
  View("CamPos2");
  Hide(Held().SoupBowl);
  Show(S_Item1);
  Hide(DinPos1);
  Show(kitchenPos1);
  // Served: the next dish waits on the counter, so the line sends her there.
  SetObjective("Take the cookies from the kitchen counter.");
  Show(Food_Items);
  SetCarrying(false);
  co_await WaitForSeconds{4};
  ReturnControls();
}

engine::Sequence Character_Controller::ServerdBoy() {
  Flash();
  TakeControls();
  View("CamPos3");
  Hide(Held().Cookies);
  Show(S_Item2);
  Hide(DinPos2);
  Hide(kitchenPos1);
  Show(KitchenPos2);
  SetObjective("Take the cake from the kitchen counter.");
  SetCarrying(false);
  co_await WaitForSeconds{4};
  ReturnControls();
}

// Serving the daughter is level 3's last step.
engine::Sequence Character_Controller::ServerdGirl() {
  Game_Controller& level = Level();
  // Level_Completed calls LevelWon again about 5.5 s later, so on this path it runs twice. A
  // change to LevelWon has to allow for that.
  level.LevelWon();
  Flash();
  TakeControls();
  View("CamPos4");
  Hide(Held().Cake);
  Show(S_Item3);
  SetObjective("Please serve breakfast to your Gaughter.");
  SetCarrying(false);
  co_await WaitForSeconds{4};

  PlayState(*level.DummyBoy, "SittingYell");
  // Uses the fourth entry of Cam_Positions, so the list must be at least that long.
  PlaceAt(*level.StartCamera, *level.Cam_Positions[3]);
  co_await WaitForSeconds{1.5f};

  // The walking controls stay off: the level is over.
  Hide(level.StartCamera);
  Show(level.PlayerCamera);
  StartSequence("Level_Completed", Level_Completed());
}

engine::Sequence Character_Controller::BoyInsideCar() {
  Game_Controller& level = Level();
  Flash();
  Hide(level.PlayerCameraJhon);
  Show(level.StartCamera);
  ChildOf(*level.playerJhon, 0).SetActive(false);
  co_await WaitForSeconds{0.2f};

  Flash();
  // The daughter's dummy goes because her playable rig appears next, at the position listed for
  // the current level. Level_No is used as the index directly and must lie within
  // Player_Positions.
  Hide(level.DummyGirl);
  HandControlTo(level.playerJerry, level.PlayerCameraJerry,
                *level.Player_Positions[MenuChoices::Level_No]);
}

engine::Sequence Character_Controller::GirlInsideCar() {
  Game_Controller& level = Level();
  Flash();
  Hide(level.PlayerCameraJerry);
  Show(level.StartCamera);
  ChildOf(*level.playerJerry, 0).SetActive(false);
  co_await WaitForSeconds{0.2f};

  Flash();
  Hide(level.DummyGirl);
  Hide(level.DummyBoy);
  // Hides the whole rig at once, where MotherCar hides the body first and the rig later. Figures
  // and cut-scene camera are off before DriveCar brings in the car.
  Hide(level.Player);
  Hide(level.StartCamera);
  level.SetWalkingControls(false);
  level.DriveCar();
}

engine::Sequence Character_Controller::Newpaper_Seller() {
  co_await WaitForSeconds{0.2f};
  engine::GameObject& seller = Named("NewspaperSeller");
  // The seller is heard a second before the controls are taken, while the player can still walk.
  if (auto* voice = seller.GetComponent<engine::AudioSource>()) voice->setEnabled(true);
  co_await WaitForSeconds{1};

  TakeControls();
  View("CamNewspaperSellerPos");
  if (auto* animator = seller.GetComponent<engine::Animator>()) animator->setEnabled(true);
  co_await WaitForSeconds{3};

  View("CamNewspaperPos");
  co_await WaitForSeconds{1};

  if (auto* animator = Named("Newsobject").GetComponent<engine::Animator>())
    animator->setEnabled(true);
  co_await WaitForSeconds{2};

  // She comes back facing the stand, so the camera that starts behind her
  // shows the paper she is to take.
  engine::GameObject& paper = Named("NewsPaper");
  TurnTowards(*Level().Player, paper);
  ReturnControls();
  // Comes last, about 7.2 s after the start, so the paper cannot be picked up before the player is
  // back in control.
  if (auto* item = paper.GetComponent<story::OfferedItem>()) item->Offer();
}

// The closing scene of a level: its first moment is the level's last step.
engine::Sequence Character_Controller::Level_Completed() {
  Level().LevelWon();
  GlobalScripts::GameStarted = false;
  // The level already counts as won during these 5 s; LevelCompleted follows only when the closing
  // scene has been seen.
  co_await WaitForSeconds{5};
  Level().LevelCompleted();
}

// ---------------------------------------------------------------- conventions

Game_Controller& Character_Controller::Level() const {
  // Expects Scripthandler to be set. Update is the one place here that checks it before use.
  return *Scripthandler;
}

// Finds the Animator on this component's own object, not on level.Player, so Play and SetCarrying
// affect the figure that owns this copy. It is looked up at each call, and a missing one throws
// with the object's description.
engine::Animator& Character_Controller::FigureAnimator() const {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) throw std::runtime_error(gameObject().describe() + " has no Animator");
  return *animator;
}

void Character_Controller::Play(const std::string& state) const {
  FigureAnimator().Play(state);
}

void Character_Controller::SetCarrying(bool carrying) const {
  FigureAnimator().SetLayerWeight(kCarryingLayer, carrying ? 1.f : 0.f);
}

void Character_Controller::SetObjective(const std::string& text) const {
  family::ShowObjective(*NextObjective, text);
}

void Character_Controller::Flash() const {
  Level().Flash();
}

void Character_Controller::TakeControls() const {
  Game_Controller& level = Level();
  Hide(level.PlayerCamera);
  level.SetWalkingControls(false);
  Show(level.StartCamera);
}

void Character_Controller::View(std::string_view place) const {
  // Moves the camera without switching it on; TakeControls or CutSceneCameraAt has to show it for
  // the view to be seen.
  PlaceAt(*Level().StartCamera, Named(place));
}

// Leaves the walking controls as they are, which TakeControls does not.
void Character_Controller::CutSceneCameraAt(std::string_view place) const {
  Game_Controller& level = Level();
  Hide(level.PlayerCamera);
  Show(level.StartCamera);
  View(place);
}

// Does not hide the figure; MotherCar and MotherCar4 do that themselves afterwards.
void Character_Controller::SwitchToCar() const {
  Game_Controller& level = Level();
  Flash();
  level.SetWalkingControls(false);
  Hide(level.PlayerCamera);
  level.DriveCar();
}

void Character_Controller::HandControlTo(const ObjectRef& rig, const ObjectRef& camera,
                                         engine::GameObject& place) const {
  Game_Controller& level = Level();
  // The old figure must be hidden before Player is reassigned, or it would stay in view. Its own
  // follow camera is not touched, so callers leaving such a rig, like BoyInsideCar, hide that
  // camera first.
  Hide(level.Player);
  level.Player = rig;
  Hide(level.StartCamera);
  Show(rig);
  Show(camera);
  level.SetWalkingControls(true);
  PlaceAt(*rig, place);
  // Announced last, when the rig is shown, placed and under control. A rig without the component
  // just skips it.
  if (auto* handover = rig->GetComponent<FigureHandover>()) handover->Announce();
}

// Reverses TakeControls. Both work on level.PlayerCamera, so they suit the figure that camera
// follows, not the rigs that HandControlTo shows with cameras of their own.
void Character_Controller::ReturnControls() const {
  Game_Controller& level = Level();
  Hide(level.StartCamera);
  Show(level.PlayerCamera);
  level.SetWalkingControls(true);
}

Hand_objects& Character_Controller::HeldByPlayer() const {
  engine::GameObject& body = ChildOf(*Level().Player, 0);
  auto* holder = body.GetComponent<Hand_objects>();
  if (!holder) throw std::runtime_error(body.describe() + " holds no Hand_objects");
  return *holder;
}

// Gives the one shared Hand_objects whichever figure is being played, while HeldByPlayer follows
// level.Player. Throws when none is registered.
Hand_objects& Character_Controller::Held() {
  if (!Hand_objects::ins) throw std::runtime_error("no Hand_objects in the scene");
  return *Hand_objects::ins;
}
