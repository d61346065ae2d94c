// The car segment on a small level built in code: the parking meter, the
// outcomes of each level's parkings, the boarding wait, route markers, the
// music while driving, the school drop-off, the blinking alert, passers-by,
// and the car across a pause and across the end of a level.

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Image.hpp"
#include "game/family/Hand_objects.hpp"
#include "game/world/Car_Controller.hpp"
#include "game/world/Civilain_Handler.hpp"
#include "game/world/TyreBlastAnim.hpp"
#include "game/world/Walk_Handler.hpp"
#include "game/world/WrongWayAlert.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// The zones in these tests lie at z = 0 and the level's named points at z = 50, so a car at z =
// -100 touches none of them. Moving it here is how a test makes the car leave a bay.
const Vec3 kAway{0, 0, -100};

class DrivingTest : public family_test::FamilyTest {
 protected:
  // Both flags are static and outlive a test, so a walk or a finished parking left over from an
  // earlier one would change how the next level behaves.
  DrivingTest() {
    Walk_Handler::IsMove = false;
    Car_Controller::isParked = false;
  }

  // Level `level` with the mother already in the car, far from every zone.
  Game_Controller& Drive(int level) {
    gc = &BuildLevel(level);
    // names_ gives the points x = 0, 3, 6 and so on up to 21 on the first call. No two share a
    // place, so comparing a position later tells which point the code chose. A second Drive in the
    // same test goes on from 24.
    for (const char* name : {"PlayerPos_Park", "PlayerPos_Home", "PlayerPos_Hospital", "MotherPos1",
                             "MotherPos2", "GirlSchoolPos", "BoySchoolPos", "CamPos4"})
      Place(name, {float(names_++) * 3, 0, 50});
    for (const char* name : {"MotherPos1", "MotherPos2"}) {
      // The two boxes start disabled, so a test can see that it was the parking that enabled them.
      auto* box = GameObject::Find(name)->AddComponent<engine::BoxCollider>();
      box->isTrigger = true;
      box->setEnabled(false);
    }
    GameObject* meter = Hidden("ParkingMeter");
    // The fill image is a child of the hidden meter: the parking code shows and hides the parent,
    // while the fill amount lives on this child.
    slider = Obj("ParkingSlider", meter)->AddComponent<engine::Image>();
    slider->fillAmount = 0;
    carObjective = Label("CarObjective");
    GameObject& car = *gc->Car;
    car.transform().setPosition(kAway);
    car.AddComponent<engine::BoxCollider>()->size = {1.8f, 1.1f, 3.8f};
    body = car.AddComponent<engine::Rigidbody>();
    // The level has no road under the car. Without gravity it stays where moveCar puts it, however
    // many steps a test waits.
    body->useGravity = false;
    controller = car.AddComponent<Car_Controller>();
    controller->ParkingSlider = slider;
    controller->NextObjective = carObjective;
    // One frame runs before the level starts, so that Car_Controller, with both its fields set,
    // has begun when CarActive brings the car out.
    frames(1);
    gc->Game_Start();
    gc->CarActive();
    steps(1);
    return *gc;
  }
  GameObject* Place(const std::string& name, Vec3 at) {
    GameObject* go = Obj(name);
    go->transform().setPosition(at);
    return go;
  }
  // A 4 m trigger cube with `tag`.
  GameObject* Zone(const std::string& name, const std::string& tag, Vec3 at) {
    // The cube reaches 2 m from its centre on each axis, so zones 10 m apart leave a gap of 6 m
    // and the car never stands in two at once.
    GameObject* go = Place(name, at);
    go->tag = tag;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    return go;
  }
  GameObject* Bay(const std::string& name, Vec3 at) { return Zone(name, "Parking", at); }

  // One physics step per frame.
  void steps(int n) { frames(n, 0.02); }
  // Adding 0.5 rounds to the nearest step before the cast cuts off the fraction. 1.9 s is meant as
  // 95 steps, and a quotient of 94.999 would otherwise give 94.
  void stepSeconds(double s) { steps(static_cast<int>(s / 0.02 + 0.5)); }
  void moveCar(Vec3 to) {
    gc->Car->transform().setPosition(to);
    // The car jumps rather than drives, and the physics notices the zone it entered or left only
    // in a step, so the step belongs to the move.
    steps(1);
  }
  // Drives into the bay and stays until the meter is full.
  void parkIn(GameObject* bay) {
    moveCar(bay->transform().position());
    // Together with the step inside moveCar this is 101 steps or 2.02 s, just over the two seconds
    // the meter needs.
    stepSeconds(2);
  }
  static engine::Animator* animator(GameObject* go, const std::vector<std::string>& states) {
    return game_test::AnimatorWithStates(go, states);
  }
  // Asks the parent, since hiding the meter leaves the image's own active flag as it was.
  bool meterShown() const { return slider->transform().parent()->gameObject().activeSelf(); }
  int logged(const std::string& text) const {
    int n = 0;
    // Counts whole lines that match exactly, so a test can also catch a message that was logged
    // twice.
    for (const auto& l : logLines) n += l == text;
    return n;
  }
  static Vec3 PositionOf(const char* name) {
    // The name must belong to an object in the current level, because the result of Find is used
    // at once.
    return GameObject::Find(name)->transform().position();
  }

  // These pointers are filled by Drive and belong to the level it built last. After
  // engine::World::Reset they must not be used until Drive has run again.
  Game_Controller* gc = nullptr;
  engine::Image* slider = nullptr;
  engine::Text* carObjective = nullptr;
  engine::Rigidbody* body = nullptr;
  Car_Controller* controller = nullptr;
  // Not set back between calls of Drive, which keeps the points of a second level apart from those
  // of the first.
  int names_ = 0;
};

TEST_F(DrivingTest, MeterFillsOverTwoSecondsOfStayAndEmptiesWhenTheCarLeaves) {
  Drive(1);
  GameObject* bay = Bay("ParkingCarPark", {20, 0, 0});
  moveCar({20, 0, 0});
  stepSeconds(1.5);
  // One step fills 0.02 / 2 = 0.01 of the meter. The step in moveCar may count as well, giving 76
  // steps and 0.76, so the tolerance is just over one step.
  EXPECT_NEAR(slider->fillAmount, 0.75f, 0.011f);
  EXPECT_TRUE(meterShown());
  moveCar(kAway);
  EXPECT_EQ(slider->fillAmount, 0);
  EXPECT_FALSE(meterShown());
  moveCar({20, 0, 0});
  stepSeconds(1.5);
  // Had the first stay been kept, 0.75 plus another 0.75 would have passed 1 and the bay would
  // already count as parked.
  EXPECT_NEAR(slider->fillAmount, 0.75f, 0.011f) << "a new stay starts from empty";
  EXPECT_EQ(controller->parkedCount(), 0);
  stepSeconds(0.5);
  EXPECT_EQ(controller->parkedCount(), 1);
  // The leading blank is part of the logged text, and logged compares whole lines.
  EXPECT_EQ(logged(" Parked Cont 1"), 1);
  EXPECT_EQ(slider->fillAmount, 0);
  EXPECT_FALSE(bay->activeSelf());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DrivingTest, LevelOneParksAtTheParkThenAtHome) {
  Drive(1);
  GameObject* park = Bay("ParkingCarPark", {20, 0, 0});
  GameObject* home = Bay("ParkingCarHome", {-20, 0, 0});
  parkIn(park);
  EXPECT_FALSE(gc->Car->activeSelf());
  EXPECT_TRUE(gc->DummyCar->activeSelf());
  // The shell takes over the car's place in the same moment as the car is hidden, so to the player
  // the car seems to stay in the bay.
  EXPECT_EQ(gc->DummyCar->transform().position(), Vec3(20, 0, 0))
      << "the shell stands where the car was";
  EXPECT_FALSE(gc->CarController->activeSelf());
  EXPECT_FALSE(gc->CarCamera->activeSelf());
  EXPECT_FALSE(Game_Controller::isCarActive);
  EXPECT_TRUE(gc->Player->activeSelf());
  EXPECT_TRUE(gc->PlayerCamera->activeSelf());
  EXPECT_TRUE(gc->PlayerCanvas->enabled());
  EXPECT_EQ(gc->Player->transform().position(), PositionOf("PlayerPos_Park"));
  EXPECT_EQ(objective->text, "Lets start jogging.");
  EXPECT_FALSE(park->activeSelf());
  // The flag has to drop again after the first parking, or the home bay below would not count.
  EXPECT_FALSE(Car_Controller::isParked);

  // The mother is on foot after the first parking, so she has to be put back into the car before
  // it can park again.
  gc->CarActive();
  steps(1);
  parkIn(home);
  EXPECT_EQ(logged("Here 2"), 1);
  EXPECT_EQ(gc->Player->transform().position(), PositionOf("PlayerPos_Home"));
  EXPECT_EQ(objective->text, "Lets wake up your husband.");
  EXPECT_FALSE(home->activeSelf());
  // Home is the last bay of this level, so here the flag stays up and holds off further parkings.
  EXPECT_TRUE(Car_Controller::isParked);
  EXPECT_EQ(controller->parkedCount(), 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The other rows where the mother gets out: where, with which objective,
// and whether a later bay still counts.
struct GetOutCase {
  // Also the row index into the table of bay names in the test, which has names for levels 3 and 6
  // only.
  int level;
  int parkings;  // the last one is the row checked
  const char* at;
  const char* objective;  // the mother's, after the parking
  // The expected Car_Controller::isParked after the last parking: false while another bay is still
  // to come or may count, true once the level's parkings are done.
  bool staysParked;
};

class GetOutTest : public DrivingTest, public ::testing::WithParamInterface<GetOutCase> {};

TEST_P(GetOutTest, MotherGetsOutAtTheLevelsPoint) {
  const GetOutCase& c = GetParam();
  Drive(c.level);
  // Indexed by level, then by parking. The rows left empty hold null pointers, so a new case needs
  // its bay names entered here before it can run.
  const char* bays[7][2] = {
      {}, {}, {}, {"ParkingCarHospital"}, {}, {}, {"ParkingCar_D1", "ParkingCar_D2"}};
  for (int i = 0; i < c.parkings; ++i) {
    // The bays stand at x = 20 and x = 30. The second is built only after the first parking, so it
    // cannot take part in it.
    GameObject* bay = Bay(bays[c.level][i], {20.f + 10 * i, 0, 0});
    if (i > 0) gc->CarActive();
    parkIn(bay);
    EXPECT_FALSE(bay->activeSelf()) << bays[c.level][i];
  }
  EXPECT_EQ(gc->Player->transform().position(), PositionOf(c.at));
  EXPECT_EQ(objective->text, c.objective);
  EXPECT_EQ(Car_Controller::isParked, c.staysParked);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Rows, GetOutTest,
                         ::testing::Values(GetOutCase{3, 1, "PlayerPos_Hospital",
                                                      "Lets start jogging.", false},
                                           GetOutCase{6, 1, "MotherPos1", "", false},
                                           GetOutCase{6, 2, "MotherPos2", "", true}),
                         [](const auto& tested) {
                           // The parking count has to be in the name: level 6 appears in two rows,
                           // and test names within a suite must be unique.
                           return "Level" + std::to_string(tested.param.level) + "Parking" +
                                  std::to_string(tested.param.parkings);
                         });

TEST_F(DrivingTest, HospitalParkingHandsTheMotherHerSickSon) {
  Drive(3);
  auto* mother = gc->PlayerMother->GetComponent<engine::Animator>();
  // Layer 6 is the seventh, so seven added layers make that index valid however many the animator
  // had before.
  for (int i = 0; i < 7; ++i) mother->layers.push_back({});
  animator(&*gc->DummyBoy, {"Idle", "SittingYell"});
  parkIn(Bay("ParkingCarHospital", {20, 0, 0}));
  EXPECT_EQ(mother->GetLayerWeight(6), 1);
  EXPECT_TRUE(gc->DummyBoy->activeSelf());
  EXPECT_EQ(gc->DummyBoy->GetComponent<engine::Animator>()->currentState(0), "SittingYell");
}

TEST_F(DrivingTest, DrivingTestBaysEnableTheirPointsAndSetTheCarsObjective) {
  Drive(6);
  parkIn(Bay("ParkingCar_D1", {20, 0, 0}));
  EXPECT_TRUE(GameObject::Find("MotherPos1")->GetComponent<engine::BoxCollider>()->enabled());
  // The first bay must leave the second point alone, or the mother could be sent on before she has
  // driven there.
  EXPECT_FALSE(GameObject::Find("MotherPos2")->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(carObjective->text, "Go and ask for your license, And complete your driving test.");
  gc->CarActive();
  steps(1);
  parkIn(Bay("ParkingCar_D2", {30, 0, 0}));
  EXPECT_EQ(logged("Here 2"), 1);
  EXPECT_TRUE(GameObject::Find("MotherPos2")->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(DrivingTest, ParkingWithoutAnOutcomeHoldsTheBayForTheRestOfTheLevel) {
  // Neither level has an outcome for a parking, so nothing clears the flag that the full meter
  // sets. It then blocks the second bay, although the car is still active and can drive there.
  for (int level : {0, 2}) {
    Drive(level);
    GameObject* first = Bay("FirstBay", {20, 0, 0});
    GameObject* second = Bay("SecondBay", {-20, 0, 0});
    parkIn(first);
    EXPECT_EQ(controller->parkedCount(), 1) << level;
    EXPECT_TRUE(Car_Controller::isParked) << level;
    EXPECT_TRUE(gc->Car->activeSelf()) << "nothing happens in level " << level;
    EXPECT_TRUE(Game_Controller::isCarActive);
    EXPECT_TRUE(first->activeSelf());
    parkIn(second);
    // With the stay in parkIn this is over four seconds, twice what a working bay would need.
    stepSeconds(2);
    EXPECT_EQ(controller->parkedCount(), 1) << "no later bay counts in level " << level;
    EXPECT_EQ(slider->fillAmount, 0);
    EXPECT_FALSE(meterShown());
    // The next round builds objects with the same names, and lookups by name must not find those
    // of the level before.
    engine::World::Reset();
    Game_Controller::isCarActive = false;
  }
}

TEST_F(DrivingTest, LevelMusicIsSilentWhileTheCarIsShownUnlessMusicIsOff) {
  struct Case {
    bool musicOff;
    bool musicShownAtStart;
  };
  // With music off both starting states are needed: a car that wrongly switched the music on, or
  // off, would go unnoticed in one of them.
  for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
    MainMenu::IsMusicOff = c.musicOff;
    Drive(1);
    // Set only after Drive, because showing the car there already acts on the music and would
    // overwrite the starting state.
    gc->MusicSource->SetActive(c.musicShownAtStart);
    gc->Car->SetActive(false);
    const bool afterHide = gc->MusicSource->activeSelf();
    gc->Car->SetActive(true);
    const bool afterShow = gc->MusicSource->activeSelf();
    if (c.musicOff) {
      EXPECT_EQ(afterHide, c.musicShownAtStart) << "music off: left alone";
      EXPECT_EQ(afterShow, c.musicShownAtStart);
    } else {
      EXPECT_TRUE(afterHide);
      EXPECT_FALSE(afterShow);
    }
    engine::World::Reset();
    Game_Controller::isCarActive = false;
  }
}

TEST_F(DrivingTest, RouteMarkerGoesOneSecondAfterTheCarTouchesItEvenIfTheCarDrivesOn) {
  Drive(1);
  GameObject* marker = Zone("Marker", "target", {20, 0, 0});
  // The Ref turns false once the object is destroyed, where a plain pointer could not be asked any
  // more.
  const engine::Ref<GameObject> ref(marker);
  moveCar({20, 0, 0});
  moveCar(kAway);
  stepSeconds(0.9);
  EXPECT_TRUE(ref) << "still there before the second is up";
  stepSeconds(0.15);
  EXPECT_FALSE(ref);
}

TEST_F(DrivingTest, BoardingZoneFreezesTheCarAndCallsTheChildrenOnceALevel) {
  Drive(5);
  Zone("SchoolGate", "CarEnter", {20, 0, 0});
  moveCar({20, 0, 0});
  stepSeconds(1.9);
  EXPECT_FALSE(Walk_Handler::IsMove);
  EXPECT_FALSE(body->isKinematic);
  // The car has now stood in the zone for 1.92 s, counting the step in moveCar. These five steps
  // take it to 2.02 s, past the two-second wait.
  stepSeconds(0.1);
  EXPECT_TRUE(Walk_Handler::IsMove);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(gc->CarController->activeSelf());

  // Puts back by hand everything the wait changed, so that a second wait would show in the checks
  // below.
  Walk_Handler::IsMove = false;
  body->isKinematic = false;
  gc->CarController->SetActive(true);
  moveCar(kAway);
  moveCar({20, 0, 0});
  stepSeconds(3);
  EXPECT_FALSE(Walk_Handler::IsMove) << "the wait runs once per level";
  EXPECT_TRUE(gc->CarController->activeSelf());
}

TEST_F(DrivingTest, SchoolDropOffSendsTheChildrenInAndCompletesSevenSecondsLater) {
  Drive(4);
  GameObject* bag = Hidden("Bag");
  Obj("BagHolder")->AddComponent<Hand_objects>()->SchoolBag = bag;
  gc->DummyBoy = Hidden("Boy");
  gc->DummyGirl = Hidden("Girl");
  for (GameObject* child : {&*gc->DummyBoy, &*gc->DummyGirl}) animator(child, {"Idle", "Walk"});
  // Set to true so that the check for false further down proves the drop-off cleared it.
  GlobalScripts::GameStarted = true;
  parkIn(Bay("ParkingCarSchool", {20, 0, 0}));
  EXPECT_EQ(logged("Here 3"), 1);
  EXPECT_TRUE(gc->Car->activeSelf()) << "the car stays at the gate";
  EXPECT_FALSE(gc->CarController->activeSelf());
  EXPECT_FALSE(gc->CarCamera->activeSelf());
  EXPECT_FALSE(Game_Controller::isCarActive);
  EXPECT_TRUE(Car_Controller::isParked);
  EXPECT_EQ(gc->DummyGirl->transform().position(), PositionOf("GirlSchoolPos"));
  EXPECT_EQ(gc->DummyBoy->transform().position(), PositionOf("BoySchoolPos"));
  EXPECT_EQ(gc->DummyBoy->GetComponent<engine::Animator>()->currentState(0), "Walk");
  EXPECT_TRUE(bag->activeSelf());
  EXPECT_TRUE(Walk_Handler::IsMove);
  EXPECT_TRUE(gc->StartCamera->activeSelf());
  EXPECT_EQ(gc->StartCamera->transform().position(), PositionOf("CamPos4"));
  // The car is still shown here, which in normal driving keeps the music off, so the drop-off has
  // to bring it back by itself.
  EXPECT_TRUE(gc->MusicSource->activeSelf());

  Walk_Handler::IsMove = false;  // the first walker at the car stops them all
  stepSeconds(1.02);
  EXPECT_TRUE(Walk_Handler::IsMove) << "they walk on a second later";
  EXPECT_FALSE(GlobalScripts::GameStarted);
  // The waits add up to 1.02 + 5.9 = 6.92 s and, with the next one, to 7.04 s, so the two checks
  // stand on either side of the seventh second.
  stepSeconds(5.9);
  EXPECT_FALSE(gc->LevelCompMsg->activeSelf());
  stepSeconds(0.12);
  EXPECT_TRUE(gc->LevelCompMsg->activeSelf()) << "complete 7 s after the parking";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DrivingTest, SchoolRunPicksUpThenCompletesAtHome) {
  Drive(5);
  // Gives the point a position of its own, so the later check can tell that the camera was moved
  // there.
  GameObject::Find("CamPos1")->transform().setPosition({0, 5, 0});
  parkIn(Bay("ParkingCarSchool", {20, 0, 0}));
  EXPECT_FALSE(gc->Car->activeSelf());
  EXPECT_TRUE(gc->DummyCar->activeSelf());
  EXPECT_TRUE(Walk_Handler::IsMove);
  EXPECT_EQ(gc->StartCamera->transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(objective->text, "Please wait for your children, then drive them home.");
  EXPECT_FALSE(Car_Controller::isParked);
  // The children board (Walk_Handler) and the mother drives home.
  gc->Car->SetActive(true);
  gc->DummyCar->SetActive(false);
  Game_Controller::isCarActive = true;
  // The closing shot takes over the car camera's position. This one differs from CamPos1, where
  // the start camera was left at the school.
  gc->CarCamera->transform().setPosition({-20, 4, -6});
  parkIn(Bay("ParkingCarHome", {-20, 0, 0}));
  EXPECT_FALSE(gc->Car->activeSelf());
  EXPECT_TRUE(gc->DummyCar->activeSelf()) << "the car stands parked in the home bay";
  EXPECT_EQ(gc->StartCamera->transform().position(), Vec3(-20, 4, -6))
      << "\"Well done!\" over the home bay, not over the school";
  EXPECT_TRUE(gc->LevelCompMsg->activeSelf());
  EXPECT_TRUE(Car_Controller::isParked);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DrivingTest, PauseParksTheCarAndResumeBringsItBack) {
  Drive(5);
  gc->Pause();
  EXPECT_FALSE(gc->Car->activeSelf());
  EXPECT_TRUE(body->isKinematic);
  gc->Resume();
  EXPECT_TRUE(gc->Car->activeSelf());
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(gc->CarController->activeSelf());
}

// A level left while driving (its time ran out, then home) must not leave
// the car "active" for the next level: its pause and resume would show the
// car in the middle of a walking level.
TEST_F(DrivingTest, LevelLeftWhileDrivingHandsTheNextLevelNoCar) {
  Drive(5);
  // Without this the check after the reset would also pass if the car had never been active.
  ASSERT_TRUE(Game_Controller::isCarActive);
  engine::World::Reset();  // the scene unloads
  EXPECT_FALSE(Game_Controller::isCarActive);
  Game_Controller& walking = StartLevel(0);
  walking.Pause();
  walking.Resume();
  EXPECT_FALSE(walking.Car->activeSelf());
  EXPECT_FALSE(walking.CarController->activeSelf());
}

// The stand-alone shell's get-out scene: the left door opens at 6.5 s and
// closes at 8 s, and the mother is back at the level's start point.
TEST_F(DrivingTest, GetOutSceneOpensTheShellsDoorThenHandsBackTheMother) {
  Game_Controller& level = StartLevel(2);
  GameObject* shell = &*level.DummyCar;
  Obj("Body", shell);
  auto* door = Obj("LeftDoor", shell)->AddComponent<engine::Animator>();
  GameObject* dummyCamera = Obj("DummyCamera");
  // The mother is hidden, her controls are off and she stands away from the start point, so the
  // hand-back at 8 s has to change all three.
  level.Player->SetActive(false);
  level.PlayerCanvas->setEnabled(false);
  level.Player->transform().setPosition({50, 0, 50});
  GameObject* scene = Hidden("GetOutScene");
  scene->AddComponent<TyreBlastAnim>();
  // The script is added while the object is hidden and wakes when it is shown, so the scene's time
  // runs from this line.
  scene->SetActive(true);
  struct Moment {
    double at;
    bool doorOpen, motherBack;
  };
  double now = 0;
  // The moments lie 0.1 s before and after each change, at 6.5 s and at 8 s, so the rounding of a
  // frame cannot tip a check.
  for (const Moment m : {Moment{6.4, false, false}, Moment{6.6, true, false},
                         Moment{7.9, true, false}, Moment{8.1, false, true}}) {
    seconds(m.at - now);
    now = m.at;
    EXPECT_EQ(door->GetBool("LeftDoorOpen"), m.doorOpen) << "at " << m.at << " s";
    EXPECT_EQ(level.Player->activeSelf(), m.motherBack) << "at " << m.at << " s";
  }
  EXPECT_FALSE(dummyCamera->activeSelf());
  EXPECT_TRUE(level.PlayerCanvas->enabled());
  EXPECT_TRUE(level.EmptyPanel->activeSelf());
  EXPECT_EQ(level.Player->transform().position(),
            level.Player_Positions[2]->transform().position());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DrivingTest, WrongWayAlertBlinksOnceASecondStartingHidden) {
  GameObject* text = Obj("Wrong_Text");
  Obj("WrongWay")->AddComponent<WrongWayAlert>()->AlertText = text;
  struct Phase {
    double at;
    bool shown;
  };
  double now = 0;
  // The text is visible for the first half second, then the first change hides it, and from there
  // it flips every half second. The checks keep 0.05 s away from each flip, more than two steps.
  for (const Phase p :
       {Phase{0.45, true}, Phase{0.55, false}, Phase{0.95, false}, Phase{1.05, true},
        Phase{1.55, false}, Phase{2.05, true}, Phase{2.55, false}}) {
    stepSeconds(p.at - now);
    now = p.at;
    EXPECT_EQ(text->activeSelf(), p.shown) << "at " << p.at << " s";
  }
}

TEST_F(DrivingTest, PasserByFallsOnlyWhenTheCarDodgeBumperHitsIt) {
  // Both rounds use the same shapes and speed, so the name of the bumper object is all that can
  // make the difference.
  for (const char* bumperName : {"Bumper", "CarDodge"}) {
    GameObject* person = Place("Passerby", {0, 0.9f, 5});
    person->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    person->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* falls = animator(person, {"Idle", "Dead"});
    person->AddComponent<Civilain_Handler>();
    const engine::Ref<GameObject> alive(person);
    GameObject* car = Place("TrafficCar", {0, 0.9f, 0});
    auto* car_body = car->AddComponent<engine::Rigidbody>();
    car_body->useGravity = false;
    car_body->velocity = {0, 0, 8};
    GameObject* bumper = Obj(bumperName, car);
    bumper->AddComponent<engine::BoxCollider>()->size = {1.8f, 1, 3.8f};
    // The bumper's front starts at z = 1.9 and the near side of the passer-by is at 4.6. At 8 m/s
    // the gap of 2.7 m closes after about 0.34 s, which leaves time for what follows the hit.
    stepSeconds(0.5);
    if (std::string(bumperName) == "CarDodge") {
      EXPECT_FALSE(alive) << "gone a moment after the hit";
    } else {
      // Stops the test if the passer-by is gone, because the animator read on the next line would
      // be gone too.
      ASSERT_TRUE(alive);
      EXPECT_FALSE(falls->GetBool("Dead"));
    }
    engine::World::Reset();
  }
}

}  // namespace
