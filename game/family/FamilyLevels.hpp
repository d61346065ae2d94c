#pragma once
// The facts of the seven family levels in one table: how each intro runs,
// where skipping it leaves the camera, the first objective, who already wears
// day clothes, where washing happens, whom the player starts as, and the
// story's chain of steps in the order they must happen. The level controller
// and the story chain read it; a level's content is changed here, not in the
// controller's code.

#include <vector>

namespace family {

// A figure (a scene object's name) and the animation state it plays.
struct Pose {
  const char* figure;
  const char* state;
};

// What an intro shot does besides cutting the camera and posing figures.
enum class IntroCue {
  AlarmRings,    // the alarm clock's animation and sound start
  StandUp,       // "DummyMom" is placed at "StandupPos"; the alarm stops
  AlarmStopped,  // the alarm clock's animation is switched off once more
  HintBubble,    // child 0 of "TextPanel" shows the level's hint
  ParkedCar,     // the parked car model is shown
  Cutscene,      // the intro cutscene holder is shown; the shot lasts the cutscene
};

struct IntroShot {
  const char* cutTo = nullptr;  // camera cut: flash, then StartCamera at this object
  std::vector<Pose> poses = {};
  std::vector<IntroCue> cues = {};
  float hold = 0;  // scaled seconds before the next shot
};

// Who wears day clothes on the main texture when the level starts.
enum class DayClothes { Nobody, Mother, MotherAndHusband, Everyone };

// Whom the player controls at Game_Start.
enum class StartAs { Mother, Son, MotherInCar };

// Where WashMouth puts the player.
enum class WashSpot { None, Sink, SonsBasin };

// How the player makes a step of the story happen.
enum class StepAct {
  Enter,  // walks into the step's trigger
  Press,  // walks into the step's zone, then taps its button (PICK, WASH, DOOR...)
  Board,  // walks into a car zone and gets the car
  Park,   // drives into the bay and stays until the meter is full
  Hold,   // holds the step's button down until it goes
  Tap,    // taps the step's button `taps` times
};

// One step of a level's story. Its objects (`at` and `opens`, scene object
// names: the level's own first, then the rest of the scene) are not live
// until the step before it has happened: those the level shows from the
// start wait hidden for their step, and those the story shows itself are
// held back should it show them early. An object belongs to the first step
// that names it.
struct StoryStep {
  const char* at;  // the trigger, zone, bay or button the step is made at
  StepAct act = StepAct::Enter;
  const char* control = nullptr;        // Press: the button tapped in the zone
  std::vector<const char*> opens = {};  // what else goes live with the step
  const char* doneWhen = nullptr;       // the object whose going marks it done; null: `at`
  bool doneWhenShown = false;           // ... or whose showing marks it
  int taps = 1;                         // Tap: how many taps end the step
};

struct LevelFacts {
  std::vector<IntroShot> intro = {};  // after the last shot the objective panel shows
  const char* hint = nullptr;         // the hint bubble's text (IntroCue::HintBubble)
  const char* skipCamera = nullptr;   // where skip leaves StartCamera; null: where it is
  bool skipStopsAlarm = false;
  bool shownDuringIntro = true;  // false: the level object waits for Game_Start or skip
  const char* objective = nullptr;
  bool hidesDummyMom = false;
  bool showsParkedCar = false;
  StartAs startAs = StartAs::Mother;
  DayClothes dayClothes = DayClothes::Nobody;
  WashSpot wash = WashSpot::None;
  std::vector<StoryStep> chain = {};  // the story in order; its last step ends the level
};

// The level's facts, or null for a level number outside 0..6 (such a level
// has no intro, no objective panel and no set-up).
const LevelFacts* FamilyLevel(int level);

inline constexpr int kFamilyLevelCount = 7;

}  // namespace family
