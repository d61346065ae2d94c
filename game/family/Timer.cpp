#include "game/family/Timer.hpp"

engine::Ref<Timer> Timer::timemanager;
bool Timer::GameStarted = false;
bool Timer::timeup = false;
