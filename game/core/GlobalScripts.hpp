#pragma once
// Run-time state shared between components and scenes. The family levels use
// GameStarted and timeOver, the arena CurrLevelIndex; the other fields are
// part of the same shared table and are reachable by name, but no part of
// this game reads them.

namespace engine {
class Visitor;
}

class GlobalScripts {
 public:
  // The class-wide fields, for the scenario runner's "GlobalScripts.field".
  static void reflect(engine::Visitor& v);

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
