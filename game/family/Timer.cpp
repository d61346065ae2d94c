#include "game/family/Timer.hpp"

#include <cmath>

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/MenuChoices.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/Game_Controller.hpp"

engine::Ref<Timer> Timer::timemanager;
bool Timer::GameStarted = false;
bool Timer::timeup = false;

namespace {

constexpr float kHurrySeconds = 30.f;
constexpr float kQuietAtEnd = 0.5f;  // the hurry-up sound is already off in the last half second

bool Active(const engine::Ref<engine::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

}  // namespace

void Timer::reflect(engine::Visitor& v) {
  v.classField("timeup", timeup);
  v.classField("GameStarted", GameStarted);
  v.classField("timemanager", timemanager);
  v.field("TimeDisplay", TimeDisplay);
  v.field("TimeupPanel", TimeupPanel);
  v.field("time", time);
  v.field("LevelsTime", LevelsTime);
  v.field("HurryupSound", HurryupSound);
  v.field("timeupSound", timeupSound);
  v.field("minutes", minutes);
  v.field("seconds", seconds);
}

// Published before the allowance is read, so a level index the scene has no
// allowance for costs one logged error and the controller still finds its timer.
void Timer::Awake() {
  timemanager = this;
  time = LevelsTime[MenuChoices::Level_No];
}

void Timer::Start() {
  family::Hide(HurryupSound);
  family::Hide(timeupSound);
  GameStarted = false;
  timeup = false;
}

// The clock stands still while the pause panel is up, so a paused level is
// not lost, and while a talk, a cut-scene or a companion's walk has the
// screen, so the player is not charged for time they cannot play.
void Timer::Update() {
  if (timeup || !GameStarted) return;
  const Game_Controller* controller = Game_Controller::instance.get();
  const bool standing = controller && (controller->Paused() || controller->ScreenTaken());
  ShowClock();
  if (standing) {
    family::Hide(HurryupSound);
    return;
  }
  time -= engine::Time::deltaTime();
  if (time < kHurrySeconds && time > kQuietAtEnd)
    Hurry();
  else
    family::Hide(HurryupSound);
  if (time <= 0 && !timeup) TimeUp();
}

// Minutes and seconds of the time left before this frame, both truncated so
// the two always agree ("1:59", never "1:60").
void Timer::ShowClock() {
  const int whole = static_cast<int>(std::trunc(time));
  minutes = std::to_string(whole / 60);
  seconds = std::to_string(whole % 60);
  TimeDisplay->text = minutes + (seconds.size() < 2 ? ":0" : ":") + seconds;
}

// The clock shows the new time at once: the HUD comes back in the same frame
// as the continue, before this timer's next Update, and would otherwise read
// the spent "0:00" for a frame.
void Timer::Refill(float allowance) {
  time = allowance;
  timeup = false;
  family::Hide(TimeupPanel);
  ShowClock();
}

void Timer::Hurry() {
  TimeDisplay->color = engine::Color{1, 0, 0, 1};
  const Game_Controller& gc = *Game_Controller::instance;
  const bool menuUp = Active(gc.FailedPanel) || Active(gc.PausePanel) ||
                      Active(gc.CompletedPanel) || Active(gc.LevelSkipPanel);
  family::Show(HurryupSound, !menuUp);
}

void Timer::TimeUp() {
  timeup = true;
  family::Show(TimeupPanel);
  Game_Controller& gc = *Game_Controller::instance;
  gc.LevelFailed();
  family::SetTextInside(*gc.LevelfailMsg, "Time's up");
  family::Show(timeupSound);
}
