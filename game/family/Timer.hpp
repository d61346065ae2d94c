#pragma once
// The family level's countdown: it starts from the level's allowance, runs
// from the level controller's Game_Start, shows minutes and seconds on the
// HUD, warns in red with a hurry-up sound in the last 30 s and fails the
// level through the level controller when the time is up.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

class Timer : public engine::Behaviour {
  HOMEDAY_COMPONENT(Timer)
 public:
  static engine::Ref<Timer> timemanager;
  static bool GameStarted;
  static bool timeup;

  engine::Ref<engine::Text> TimeDisplay;
  engine::Ref<engine::GameObject> TimeupPanel;
  float time = 0;
  engine::List<float> LevelsTime;
  engine::Ref<engine::GameObject> HurryupSound;
  engine::Ref<engine::GameObject> timeupSound;
  std::string minutes;
  std::string seconds;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  // After a time-up: `allowance` seconds on the clock, shown from this frame on.
  void Refill(float allowance);

 private:
  void ShowClock();
  void Hurry();
  void TimeUp();
};
