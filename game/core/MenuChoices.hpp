#pragma once
// The choices made in the menu that the gameplay scenes obey: which family
// level to play, and the sound and music switches. They travel between scenes
// in class-wide fields and are never stored. The menu classes publish them
// under their own names (LevelSelectionHandler::Level_No, MainMenu::IsSoundOff
// and IsMusicOff); the gameplay modules read them here.

struct MenuChoices {
  static int Level_No;
  static bool IsSoundOff;
  static bool IsMusicOff;
};
