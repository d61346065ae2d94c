#pragma once
// Run-time state shared between components and scenes. Only GameStarted,
// timeOver and CurrLevelIndex are used; the rest is kept for the fields'
// owners-to-be.

class GlobalScripts {
 public:
  enum class GameState { GameReady = 0, GamePlaying = 1 };

  static int mainmenu_checkbt;
  static GameState gameState;
  static float damage_player;
  static bool timeOver;
  static bool GameStarted;
  static bool HeadShot;
  static bool isreset;
  static int DimndCount;
  static int CurrLevelIndex;
  static int weaponIndex;
  static int Succeed;
  static bool currIndex;
  static int countBottle;
  static bool playerPassed;
  static int Try;
};
