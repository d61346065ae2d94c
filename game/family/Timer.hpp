#pragma once
// The family level's countdown. Declared here with its class-wide fields; its
// behaviour belongs to the family gameplay.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Timer : public engine::Behaviour {
  HOMEDAY_COMPONENT(Timer)
 public:
  static engine::Ref<Timer> timemanager;
  static bool GameStarted;
  static bool timeup;
};
