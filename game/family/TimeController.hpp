#pragma once
// A self-contained level clock for scenes that use it: it counts the
// allowance of entry `remainder` down, shows "0M:SS" in its own text, raises
// the attack mode 10 s in and a time-over message below zero.

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Text;
}

class TimeController : public engine::Behaviour {
  HOMEDAY_COMPONENT(TimeController)
 public:
  static engine::Ref<TimeController> Instance;
  static bool isTimeOver;
  static bool isGamePaused;
  static bool isAttackMode;

  engine::Ref<engine::Text> timecounterText;
  engine::Ref<engine::Text> TimeUptext;
  engine::List<int> timeToCompleteLevels;
  float timeToCompleteLevel = 0;
  int remainder = 0;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void starton_failtime();
  // A timed sequence that only waits `t` scaled seconds (scene wiring awaits it).
  engine::Sequence Delay(float t);

 private:
  void ShowClock(int minutes, int seconds);
};
