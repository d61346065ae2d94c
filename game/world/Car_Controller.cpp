#include "game/world/Car_Controller.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/MenuChoices.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/Hand_objects.hpp"
#include "game/world/Walk_Handler.hpp"

using engine::WaitForSeconds;
using family::Hide;
using family::Named;
using family::PlaceAt;
using family::PlayState;
using family::Show;

engine::Ref<Car_Controller> Car_Controller::instance;
bool Car_Controller::TaskCompleted = false;
bool Car_Controller::isParked = false;

namespace {

constexpr float kBoardingWait = 2;   // seconds in the boarding zone before the children come
constexpr float kMeterRate = 0.5f;   // meter fill per second in a bay: 2 s to park
constexpr float kStepSlack = 1e-4f;  // sums of physics steps reach a whole second a hair short
constexpr float kMarkerLife = 1;     // seconds a touched route marker stays
constexpr int kCarryingLayer = 6;

// Level 5 at the school: the children walk to the car, then she drives them
// home (the game's own line here spoke of serving breakfast).
const char* const kWaitForTheChildren = "Please wait for your children, then drive them home.";

Game_Controller& Level() {
  return *Game_Controller::instance;
}

void SetObjective(const std::string& text) {
  Character_Controller::instance->SetObjective(text);
}

void EnableBoxCollider(const char* name) {
  auto* box = Named(name).GetComponent<engine::BoxCollider>();
  if (!box) throw std::runtime_error(std::string("\"") + name + "\" has no BoxCollider");
  box->setEnabled(true);
}

void PlaceAndShow(const engine::Ref<engine::GameObject>& object, const char* at) {
  PlaceAt(*object, Named(at));
  Show(object);
}

}  // namespace

std::span<const Car_Controller::Outcome> Car_Controller::Outcomes() {
  static constexpr Outcome table[] = {
      {1, 1, &Car_Controller::ParkedAtPark, false},
      {1, 2, &Car_Controller::ParkedAtHome, true},
      {3, 1, &Car_Controller::ParkedAtHospital, false},
      {4, 1, &Car_Controller::DroppedAtSchool, true},
      {5, 1, &Car_Controller::PickedUpAtSchool, false},
      {5, 2, &Car_Controller::BackFromSchool, true},
      {6, 1, &Car_Controller::FirstTestBay, false},
      {6, 2, &Car_Controller::SecondTestBay, true},
  };
  return table;
}

void Car_Controller::reflect(engine::Visitor& v) {
  v.classField("isParked", isParked);
  v.classField("TaskCompleted", TaskCompleted);
  v.classField("instance", instance);
  v.field("ParkingSlider", ParkingSlider);
  v.field("NextObjective", NextObjective);
  v.op("Wrong_Text", this, &Car_Controller::Wrong_Text);
}

void Car_Controller::Awake() {
  instance = this;
}

void Car_Controller::Start() {
  waitngtime = 0;
  parkedcount = 0;
  isParked = false;
  TaskCompleted = false;
}

// ---------------------------------------------------------------- music

void Car_Controller::OnEnable() {
  MusicWhileDriving(true);
}

void Car_Controller::OnDisable() {
  MusicWhileDriving(false);
}

// The level music is silent while the car is out; with music switched off
// in the menu its object is left as it is.
void Car_Controller::MusicWhileDriving(bool driving) {
  if (MenuChoices::IsMusicOff || !Game_Controller::instance) return;
  if (engine::GameObject* music = Level().MusicSource.get()) music->SetActive(!driving);
}

// A level left while driving (time up, then home or restart) must not hand
// the next level a car that is still "active": its pause would bring the car
// back into a walking level.
void Car_Controller::OnDestroy() {
  Game_Controller::isCarActive = false;
}

// ---------------------------------------------------------------- zones

void Car_Controller::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag == "target") engine::Destroy(&other.gameObject(), kMarkerLife);
}

void Car_Controller::OnTriggerStay(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "CarEnter")
    BoardingStep();
  else if (tag == "Parking" && !isParked)
    ParkingStep();
}

void Car_Controller::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag != "Parking") return;
  ParkingSlider->fillAmount = 0;
  ShowMeter(false);
}

void Car_Controller::BoardingStep() {
  if (waitngtime >= kBoardingWait - kStepSlack) return;
  waitngtime += engine::Time::fixedDeltaTime();
  if (waitngtime < kBoardingWait - kStepSlack) return;
  Walk_Handler::IsMove = true;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  Hide(Level().CarController);
}

void Car_Controller::ParkingStep() {
  ShowMeter(true);
  ParkingSlider->fillAmount += engine::Time::fixedDeltaTime() * kMeterRate;
  if (ParkingSlider->fillAmount >= 1 - kStepSlack) Parked();
}

void Car_Controller::ShowMeter(bool on) {
  if (engine::Transform* frame = ParkingSlider->transform().parent())
    frame->gameObject().SetActive(on);
}

// Any parking not in the table leaves isParked set: the bay holds the car
// and no later bay of the level counts.
void Car_Controller::Parked() {
  isParked = true;
  ParkingSlider->fillAmount = 0;
  ++parkedcount;
  engine::Log::Info(" Parked Cont " + std::to_string(parkedcount));
  const int level = Level().level_no;
  for (const Outcome& outcome : Outcomes())
    if (outcome.level == level && outcome.count == parkedcount) {
      (this->*outcome.apply)();
      isParked = outcome.staysParked;
      return;
    }
}

void Car_Controller::Wrong_Text() {
  isWrong = !isWrong;
}

// ---------------------------------------------------------------- leaving the car

// The mother steps out at `at`; the parked shell stands where the car was.
void Car_Controller::GetOut(const char* at) {
  Game_Controller& gc = Level();
  ShowMeter(false);
  PlaceAt(*gc.DummyCar, *gc.Car);
  Hide(gc.Car);
  Show(gc.DummyCar);
  Hide(gc.CarController);
  Game_Controller::isCarActive = false;
  Hide(gc.CarCamera);
  Show(gc.Player);
  Show(gc.PlayerCamera);
  gc.SetWalkingControls(true);
  PlaceAt(*gc.Player, Named(at));
}

// The drive ends but the car stays where it is, for a cut-scene to follow.
void Car_Controller::LeaveInPlace() {
  Game_Controller& gc = Level();
  ShowMeter(false);
  PlaceAt(*gc.DummyCar, *gc.Car);
  Hide(gc.CarController);
  Game_Controller::isCarActive = false;
  Hide(gc.CarCamera);
}

// ---------------------------------------------------------------- outcomes

void Car_Controller::ParkedAtPark() {
  GetOut("PlayerPos_Park");
  SetObjective("Lets start jogging.");
  Named("ParkingCarPark").SetActive(false);
}

void Car_Controller::ParkedAtHome() {
  engine::Log::Info("Here 2");
  GetOut("PlayerPos_Home");
  SetObjective("Lets wake up your husband.");
  Named("ParkingCarHome").SetActive(false);
}

void Car_Controller::ParkedAtHospital() {
  Game_Controller& gc = Level();
  GetOut("PlayerPos_Hospital");
  SetObjective("Lets start jogging.");
  Named("ParkingCarHospital").SetActive(false);
  if (auto* mother = gc.PlayerMother->GetComponent<engine::Animator>())
    mother->SetLayerWeight(kCarryingLayer, 1);
  Show(gc.DummyBoy);
  PlayState(*gc.DummyBoy, "SittingYell");
}

// The children get out at the school gate with their bags and walk in; the
// level ends a few seconds later, on a stopped clock.
void Car_Controller::DroppedAtSchool() {
  Game_Controller& gc = Level();
  gc.LevelWon();
  LeaveInPlace();
  engine::Log::Info("Here 3");
  gc.Flash();
  PlaceAndShow(gc.DummyGirl, "GirlSchoolPos");
  PlaceAndShow(gc.DummyBoy, "BoySchoolPos");
  Walk_Handler::IsMove = true;
  for (Hand_objects* holder : engine::GameObject::FindObjectsOfType<Hand_objects>())
    if (holder->SchoolBag) Show(holder->SchoolBag);
  PlayState(*gc.DummyGirl, "Walk");
  PlayState(*gc.DummyBoy, "Walk");
  PlaceAndShow(gc.StartCamera, "CamPos4");
  Show(gc.MusicSource);
  StartSequence("Level_Completed", Level_Completed());
}

void Car_Controller::PickedUpAtSchool() {
  Game_Controller& gc = Level();
  LeaveInPlace();
  Hide(gc.Car);
  Show(gc.DummyCar);
  Walk_Handler::IsMove = true;
  Named("ParkingCarSchool").SetActive(false);
  PlaceAndShow(gc.StartCamera, "CamPos1");
  SetObjective(kWaitForTheChildren);
}

// Home with the children: the parked car stands in the bay and the closing
// view is the one she parked with, not the school the cut-scene camera last
// looked at.
void Car_Controller::BackFromSchool() {
  Game_Controller& gc = Level();
  LeaveInPlace();
  Hide(gc.Car);
  Show(gc.DummyCar);
  PlaceAt(*gc.StartCamera, *gc.CarCamera);
  Show(gc.StartCamera);
  Named("ParkingCarHome").SetActive(false);
  gc.LevelCompleted();
}

void Car_Controller::FirstTestBay() {
  GetOut("MotherPos1");
  EnableBoxCollider("MotherPos1");
  SetObjective("");
  Named("ParkingCar_D1").SetActive(false);
  family::ShowObjective(*NextObjective,
                        "Go and ask for your license, And complete your driving test.");
}

void Car_Controller::SecondTestBay() {
  engine::Log::Info("Here 2");
  GetOut("MotherPos2");
  EnableBoxCollider("MotherPos2");
  Named("ParkingCar_D2").SetActive(false);
}

engine::Sequence Car_Controller::Level_Completed() {
  co_await WaitForSeconds{1};
  Walk_Handler::IsMove = true;
  GlobalScripts::GameStarted = false;
  co_await WaitForSeconds{6};
  Level().LevelCompleted();
}
