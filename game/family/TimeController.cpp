/*
 * Counts one level's allowance down by frame time and raises class-wide flags as it passes two
 * marks. Start picks entry `remainder` of timeToCompleteLevels and clears the flags; Update then
 * takes the frame's time off, sets isAttackMode and isTimeOver, and draws the clock last. The
 * flags are static, so they outlive an instance and hold old values until Start clears them.
 */
#include "game/family/TimeController.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"

engine::Ref<TimeController> TimeController::Instance;
bool TimeController::isTimeOver = false;
bool TimeController::isGamePaused = false;
bool TimeController::isAttackMode = false;

namespace {

constexpr float kAttackAfter = 10.f;
constexpr float kFailTimeAllowance = 10.f;
const engine::Color kRed{1, 0, 0, 1};

}  // namespace

void TimeController::reflect(engine::Visitor& v) {
  v.classField("isAttackMode", isAttackMode);
  v.classField("isGamePaused", isGamePaused);
  v.classField("isTimeOver", isTimeOver);
  v.classField("Instance", Instance);
  v.field("timecounterText", timecounterText);
  v.field("TimeUptext", TimeUptext);
  v.field("timeToCompleteLevels", timeToCompleteLevels);
  v.field("timeToCompleteLevel", timeToCompleteLevel);
  // args.at(0) throws when no argument is given. The call starts the sequence and returns an empty
  // value without waiting for it to end.
  v.op("Delay", [this](const std::vector<engine::Json>& args) {
    StartSequence("Delay", Delay(args.at(0).get<float>()));
    return engine::Json();
  });
  v.field("remainder", remainder);
  v.op("starton_failtime", this, &TimeController::starton_failtime);
}

void TimeController::Awake() {
  Instance = this;
}

void TimeController::Start() {
  isAttackMode = false;
  timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[remainder]);
  isTimeOver = false;
  isGamePaused = false;
}

// Reopens a level that ran out: with isTimeOver cleared and the time positive again, Update
// resumes counting and can raise the time-over message a second time.
void TimeController::starton_failtime() {
  isAttackMode = false;
  timeToCompleteLevel = kFailTimeAllowance;
  isTimeOver = false;
  isGamePaused = false;
}

// The clock shows the time at the start of the frame and stops below zero.
void TimeController::Update() {
  const float before = timeToCompleteLevel;
  const int minutes = static_cast<int>(std::floor(std::fabs(before / 60.f)));
  // With 125.7 s left, minutes is floor(2.095) = 2 and seconds is 125 % 60 = 5, drawn as "02:05".
  const int seconds = static_cast<int>(std::trunc(before)) % 60;
  if (before >= 0 && !isGamePaused) timeToCompleteLevel -= engine::Time::deltaTime();
  const float now = timeToCompleteLevel;
  // An allowance of 120 switches attack mode on once 110 s or less remain.
  if (now <= static_cast<float>(timeToCompleteLevels[remainder]) - kAttackAfter)
    isAttackMode = true;
  // isTimeOver acts as a latch, so the message is set once and not on each later frame.
  if (now < 0 && !isTimeOver) {
    TimeUptext->gameObject().SetActive(true);
    TimeUptext->text = "Time's Up You Are Late ";
    isTimeOver = true;
  }
  ShowClock(minutes, seconds);
}

void TimeController::ShowClock(int minutes, int seconds) {
  engine::Text& clock = *timecounterText;
  clock.text = "0" + std::to_string(minutes) + ":";
  if (seconds < 20) clock.color = kRed;
  if (seconds < 10) {
    clock.text += "0" + std::to_string(seconds);
    clock.color = kRed;
  } else {
    clock.text += std::to_string(seconds);
  }
}

engine::Sequence TimeController::Delay(float t) {
  co_await engine::WaitForSeconds{t};
}
