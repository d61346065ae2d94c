#include "game/core/MenuChoices.hpp"

// The level selection opens on the highest level until the player picks one.
int MenuChoices::Level_No = 6;
bool MenuChoices::IsSoundOff = false;
bool MenuChoices::IsMusicOff = false;
