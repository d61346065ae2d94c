#pragma once
// The game logic of a figure the player walks around: the mother, and the
// husband, son and daughter when the story hands control to them (each rig
// carries its own copy). It keeps the objective line, runs the hold-to-cook
// mechanic of breakfast, and routes the figure's entry into a named trigger
// volume to the story's reaction, most of which are the timed sequences
// below. Walking, turning and the follow camera are the character kit's.

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace engine

class Game_Controller;
class Hand_objects;

class Character_Controller : public engine::Behaviour {
  HOMEDAY_COMPONENT(Character_Controller)
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  static engine::Ref<Character_Controller> instance;

  engine::Ref<Game_Controller> Scripthandler;
  ObjectRef DoorButton;   // shown and hidden by the doors
  ObjectRef PickItemBtn;  // shown and hidden by the item triggers
  engine::Ref<engine::Text> NextObjective;
  engine::Ref<engine::Image> CookingSlider;  // its parent is the whole progress display
  ObjectRef CookingBtn;
  ObjectRef Food_Items;
  ObjectRef DinPos1, DinPos2, DinPos3;  // serving spots: husband, son, daughter
  ObjectRef kitchenPos1, KitchenPos2;   // where the cookies and the cake are taken
  ObjectRef S_Item1, S_Item2, S_Item3;  // the dishes once served
  ObjectRef kit_Cookies, Kit_Cake;      // waiting on the kitchen counter
  engine::Ref<engine::AudioSource> CoinsSound;
  bool trigger_hitted = false;
  bool IsCooking = false;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The cooking button: true while it is pressed, false when released.
  void Cooking_Food(bool press);

  // The objective line of the HUD, which every rig's copy shares.
  void SetObjective(const std::string& text) const;

  // Which trigger names the routing knows, for scene checks and tests.
  static bool RoutesTrigger(std::string_view name);
  // The routing acts on this entry of `zone` (or did, in this same step), or
  // does not know the zone: the zone's own task trigger may then act too. An
  // entry the routing drops (its 2 s guard, a car with no bay to drive to)
  // leaves the zone as it was, so leaving and entering it again still works.
  bool Takes(const engine::GameObject& zone) const;

 private:
  using Reaction = void (Character_Controller::*)(engine::GameObject& trigger);
  struct Route {
    std::string_view name;
    Reaction react;
    bool (*live)() = nullptr;  // when set, the row counts only while it says so
  };
  static const Route kRoutes[];
  static const Route* RouteOf(std::string_view name);

  void CollectCoin(engine::GameObject& coin);
  void FinishCooking();
  void RetireStove();

  // ---- trigger reactions done on the spot
  void PetFood(engine::GameObject&);
  void HusbandWake(engine::GameObject&);
  void NewspaperAnimation(engine::GameObject&);
  void NewspaperPick(engine::GameObject&);
  void BookPick(engine::GameObject&);
  void Payment(engine::GameObject&);
  void NewspaperDrop(engine::GameObject&);
  void SickChild(engine::GameObject&);
  void MotherCar(engine::GameObject&);
  void MotherCar4(engine::GameObject&);
  void Doctor(engine::GameObject& trigger);
  void GirlWake(engine::GameObject&);
  void BoyWake(engine::GameObject&);
  void BoyDinner(engine::GameObject&);
  void Breakfast(engine::GameObject&);
  void ServeHusband(engine::GameObject&);
  void ServeBoy(engine::GameObject&);
  void ServeGirl(engine::GameObject&);
  void SchoolBag(engine::GameObject&);
  void BoyCar(engine::GameObject&);
  void GirlCar(engine::GameObject&);
  void KitchenCookies(engine::GameObject&);
  void KitchenCake(engine::GameObject&);
  void GirlDinner(engine::GameObject& trigger);
  void FatherDinner(engine::GameObject& trigger);
  void MotherTalk(engine::GameObject&);
  void CanePick(engine::GameObject&);
  void AttackPosition(engine::GameObject&);

  // ---- the story sequences
  engine::Sequence trigger_False();
  engine::Sequence MotherCar_Active();
  engine::Sequence wakeup_Father();
  engine::Sequence Newpaper_Seller();
  engine::Sequence wakeup_Jerry();
  engine::Sequence wakeup_Jhon();
  engine::Sequence BoyDin_TrigAct();
  engine::Sequence Ask_Breakfast();
  engine::Sequence ServerdHusband();
  engine::Sequence ServerdBoy();
  engine::Sequence ServerdGirl();
  engine::Sequence BoyInsideCar();
  engine::Sequence GirlInsideCar();
  engine::Sequence Level_Completed();

  // ---- the conventions the story is told with
  Game_Controller& Level() const;
  engine::Animator& FigureAnimator() const;
  void Play(const std::string& state) const;
  void SetCarrying(bool carrying) const;
  void Flash() const;  // the level controller's flash
  // Follow camera off, walking controls off, cut-scene camera on.
  void TakeControls() const;
  // The cut-scene camera to the named place.
  void View(std::string_view place) const;
  // Follow camera off, cut-scene camera on at the named place.
  void CutSceneCameraAt(std::string_view place) const;
  // The level controller's car objects take over from the walking figure.
  void SwitchToCar() const;
  // Hands play to another rig: the current figure hides, `rig` shows with its
  // camera at `place`, and the walking controls come back.
  void HandControlTo(const ObjectRef& rig, const ObjectRef& camera,
                     engine::GameObject& place) const;
  // The cut-scene camera off, the follow camera and the walking controls back.
  void ReturnControls() const;
  // The held objects of the figure the player controls (child 0 of Player).
  Hand_objects& HeldByPlayer() const;
  static Hand_objects& Held();

  ObjectRef taken_;  // the zone whose entry the routing acted on last, and when
  long long takenFrame_ = -1;
};
