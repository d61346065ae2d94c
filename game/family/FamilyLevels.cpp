/*
 * Holds the intro, set-up and clothing of the family levels as constant data and hands out one row
 * by level number. Game_Controller walks a row's intro shot by shot, then reads the rest of the
 * row when play starts, when the intro is skipped and when the figure washes. The rows hold object
 * and state names as plain strings, so a misspelt object name shows up at run time, when the scene
 * lookup throws.
 */
#include "game/family/FamilyLevels.hpp"

namespace family {

namespace {

using enum IntroCue;

// The position in the array is the level number, so rows must stay in order. Within a shot the
// controller cuts the camera first, then sets the poses, then runs the cues, then waits. Level 0
// therefore takes 5 + 5 + 3 + 3 = 16 scaled seconds before the objective panel, its last shot
// having no hold. A row needs an objective, and a row with HintBubble needs a hint, because the
// controller turns both into a std::string.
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
     .wash = WashSpot::Sink},
    // 1: the husband is still asleep.
    {.intro = {{.poses = {{"DummyMom", "Sit"}}, .hold = 4.5f},
               {.cutTo = "MomCookingPos_Cam", .hold = 5}},
     .skipCamera = "MomCookingPos_Cam",
     .objective = "Please go to your bedroom and wake up your husband.",
     .hidesDummyMom = true,
     .showsParkedCar = true,
     .dayClothes = DayClothes::Mother,
     .wash = WashSpot::Sink},
    // 2: the children are still asleep.
    {.intro = {{.poses = {{"DummyMom", "CookingF"}, {"DummyFather", "Sit"}}, .hold = 5},
               {.cutTo = "CamPos1", .hold = 4.5f},
               {.cutTo = "CamPos2", .hold = 4.5f},
               {.cutTo = "CamPos3", .poses = {{"DummyMom", "CookingF"}}, .hold = 2.5f}},
     .skipCamera = "CamPos3",
     .objective = "Please go child's room and wake them up.",
     .hidesDummyMom = true,
     .dayClothes = DayClothes::MotherAndHusband,
     .wash = WashSpot::SonsBasin},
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
     .dayClothes = DayClothes::Everyone},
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
     .dayClothes = DayClothes::Everyone},
    // 5: the intro is a cutscene; the mother starts in the car.
    {.intro = {{.cues = {Cutscene}}},
     .shownDuringIntro = false,
     .objective = "Please go to school to pick your children, they are waiting at school.",
     .startAs = StartAs::MotherInCar,
     .dayClothes = DayClothes::Everyone},
    // 6: the driving test.
    {.intro = {{.hold = 4.5f}, {.cutTo = "CamPos1", .hold = 4}},
     .skipCamera = "CamPos1",
     .objective = "Today is your driving test, please go and get your license.",
     .hidesDummyMom = true,
     .showsParkedCar = true,
     .dayClothes = DayClothes::Everyone},
};

}  // namespace

const LevelFacts* FamilyLevel(int level) {
  // Callers test for null instead of checking the range themselves. The pointer leads into the
  // constant table, so it stays valid and must not be freed.
  if (level < 0 || level >= kFamilyLevelCount) return nullptr;
  return &kLevels[level];
}

}  // namespace family
