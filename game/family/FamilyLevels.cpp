#include "game/family/FamilyLevels.hpp"

namespace family {

namespace {

using enum IntroCue;
using enum StepAct;

const LevelFacts kLevels[kFamilyLevelCount] = {
    // 0: the alarm wakes the mother.
    {.intro = {{.hold = 5},
               {.cutTo = "CameraSleepPos", .hold = 5},
               {.cutTo = "CameraClockPos", .cues = {AlarmRings}, .hold = 3},
               {.cutTo = "StandupPosCamera",
                .poses = {{"DummyMom", "Sittostand"}},
                .cues = {StandUp},
                .hold = 3},
               {.cues = {AlarmStopped}}},
     .skipCamera = "StandupPosCamera",
     .skipStopsAlarm = true,
     .objective = "Please go to bathroom and wash your hands and mouth.",
     .hidesDummyMom = true,
     .wash = WashSpot::Sink,
     .chain = {{.at = "SinkZone", .act = Press, .control = "WashButton"},
               {.at = "WardrobeZone",
                .act = Press,
                .control = "PickButton",
                .opens = {"DayClothes"},
                .doneWhen = "DayClothes"},
               {.at = "PetFoodZone",
                .act = Press,
                .control = "PickButton",
                .opens = {"PetFood"},
                .doneWhen = "PetFood"},
               {.at = "PetFoodTrigger"}}},
    // 1: the husband is still asleep.
    {.intro = {{.poses = {{"DummyMom", "Sit"}}, .hold = 4.5f},
               {.cutTo = "MomCookingPos_Cam", .hold = 5}},
     .skipCamera = "MomCookingPos_Cam",
     .objective = "Please go to your bedroom and wake up your husband.",
     .hidesDummyMom = true,
     .showsParkedCar = true,
     .dayClothes = DayClothes::Mother,
     .wash = WashSpot::Sink,
     // A drive's bay is painted with the car zone that starts it: the park's
     // once she is sent there, the home bay once the newspaper is paid for.
     .chain = {{.at = "BedroomDoorTask"},
               {.at = "MotherCarTrigger", .act = Board, .opens = {"ParkingCarPark"}},
               {.at = "ParkingCarPark", .act = Park},
               {.at = "JogStartZone"},
               {.at = "NewsPaperAnimation"},
               {.at = "NewspaperPick"},
               {.at = "PaymentTrigger"},
               {.at = "MotherCarTriggerPark", .act = Board, .opens = {"ParkingCarHome"}},
               {.at = "ParkingCarHome", .act = Park},
               {.at = "NewsPaperdrop"},
               {.at = "HusbandwakeTrigger"},
               {.at = "FatherDinning"}}},
    // 2: the children are still asleep.
    {.intro = {{.poses = {{"DummyMom", "CookingF"}, {"DummyFather", "Sit"}}, .hold = 5},
               {.cutTo = "CamPos1", .hold = 4.5f},
               {.cutTo = "CamPos2", .hold = 4.5f},
               {.cutTo = "CamPos3", .poses = {{"DummyMom", "CookingF"}}, .hold = 2.5f}},
     .skipCamera = "CamPos3",
     .objective = "Please go child's room and wake them up.",
     .hidesDummyMom = true,
     .dayClothes = DayClothes::MotherAndHusband,
     .wash = WashSpot::SonsBasin,
     // The son is seated when his sister's cut-scene figure leaves for the
     // player to walk her. The book and the desk stay on the side, any time.
     .chain = {{.at = "GirlwakeTrigger"},
               {.at = "BoywakeTrigger"},
               {.at = "BasinZone", .act = Press, .control = "HandWashButton"},
               {.at = "BoyDin_Trigger", .doneWhen = "Jerry"},
               {.at = "GirlDin_Trigger"}}},
    // 3: the family waits at the table.
    {.intro = {{.poses = {{"DummyMom", "CookingF"},
                          {"DummyFather", "Sit"},
                          {"Jhon", "SitFist"},
                          {"Jerry", "SitFist"}},
                .hold = 5},
               {.cutTo = "CamPos1", .hold = 2.5f}},
     .skipCamera = "CamPos1",
     .objective = "Please go child's room and wake them up.",
     .hidesDummyMom = true,
     .showsParkedCar = true,
     .dayClothes = DayClothes::Everyone,
     // The stove is lit once its flame shows; the cooking ends with its button.
     .chain = {{.at = "BedroomDoorTask"},
               {.at = "BreakfastTrigger"},
               {.at = "StoveZone",
                .act = Press,
                .control = "FireButton",
                .doneWhen = "Fire",
                .doneWhenShown = true},
               {.at = "CookingBtn", .act = Hold},
               {.at = "ServedTriggerHusband"},
               {.at = "Kit_Cookies_Trigger"},
               {.at = "ServedTriggerBoy"},
               {.at = "Kit_Cake_Trigger"},
               {.at = "ServedTriggerGirl"}}},
    // 4: played as the son; his mother waits in the car.
    {.intro = {{.poses = {{"DummyFather", "Sit"},
                          {"Jhon", "SitFist"},
                          {"Jerry", "SitFist"},
                          {"DummyMom", "Talking"}},
                .cues = {HintBubble, ParkedCar},
                .hold = 5},
               {.cutTo = "CamPos1", .hold = 4}},
     .hint = "Please take your bags and get into the car, i am waiting for you in car. ",
     .skipCamera = "CamPos1",
     .objective = "Please go to your room and take your bag and get into the car.",
     .hidesDummyMom = true,
     .showsParkedCar = true,
     .startAs = StartAs::Son,
     .dayClothes = DayClothes::Everyone,
     .chain = {{.at = "BoyBagTrigger"},
               {.at = "BoyCarTrigger"},
               {.at = "GirlBagTrigger"},
               {.at = "GirlCarTrigger", .act = Board, .opens = {"ParkingCarSchool"}},
               {.at = "ParkingCarSchool", .act = Park}}},
    // 5: the intro is a cutscene; the mother starts in the car.
    {.intro = {{.cues = {Cutscene}}},
     .shownDuringIntro = false,
     .objective = "Please go to school to pick your children, they are waiting at school.",
     .startAs = StartAs::MotherInCar,
     .dayClothes = DayClothes::Everyone,
     .chain = {{.at = "ParkingCarSchool", .act = Park}, {.at = "ParkingCarHome", .act = Park}}},
    // 6: the driving test.
    {.intro = {{.hold = 4.5f}, {.cutTo = "CamPos1", .hold = 4}},
     .skipCamera = "CamPos1",
     .objective = "Today is your driving test, please go and get your license.",
     .hidesDummyMom = true,
     .showsParkedCar = true,
     .dayClothes = DayClothes::Everyone,
     // The examiner's walk and his words start at the same spot; the second
     // bay is painted once he asks for it; the cane and the snake wait for
     // the second parking.
     .chain = {{.at = "FrontDoorButtonZone6",
                .act = Press,
                .control = "DoorButton",
                .doneWhen = "FrontDoorBlock6"},
               {.at = "MotherCarTrigger", .act = Board, .opens = {"ParkingCar_D1"}},
               {.at = "ParkingCar_D1", .act = Park},
               {.at = "ExaminerWalkZone", .opens = {"ExaminerTalk"}, .doneWhen = "ExaminerTalk"},
               {.at = "BacktocarTrigger", .act = Board, .opens = {"ParkingCar_D2"}},
               {.at = "ParkingCar_D2", .act = Park},
               {.at = "CaneTask", .opens = {"CaneHint"}},
               {.at = "canepickTrigger"},
               {.at = "SnakeZone", .opens = {"AttackPosTrigger"}},
               {.at = "AttackBtn", .act = Tap, .taps = 4}}},
};

}  // namespace

const LevelFacts* FamilyLevel(int level) {
  // Callers test for null instead of checking the range themselves. The pointer leads into the
  // constant table, so it stays valid and must not be freed.
  if (level < 0 || level >= kFamilyLevelCount) return nullptr;
  return &kLevels[level];
}

}  // namespace family
