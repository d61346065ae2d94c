/*
 * Defines game state shared by the whole process as static members and exposes each of them
 * through reflect. The values belong to no instance, so they outlive scenes, and nothing here
 * resets them: a new round sees the last values unless other code clears them.
 */
#include "game/core/GlobalScripts.hpp"

#include "engine/core/Reflect.hpp"

// These start values apply once, when the program starts.
int GlobalScripts::mainmenu_checkbt = 0;
GlobalScripts::GameState GlobalScripts::gameState = GlobalScripts::GameState::GameReady;
float GlobalScripts::damage_player = 0;
bool GlobalScripts::timeOver = false;
bool GlobalScripts::GameStarted = false;
bool GlobalScripts::HeadShot = false;
bool GlobalScripts::isreset = false;
int GlobalScripts::DimndCount = 0;
int GlobalScripts::CurrLevelIndex = 0;
int GlobalScripts::weaponIndex = 0;
int GlobalScripts::Succeed = 0;
// A flag despite its name; CurrLevelIndex is the one that holds a number.
bool GlobalScripts::currIndex = false;
int GlobalScripts::countBottle = 0;
bool GlobalScripts::playerPassed = false;
int GlobalScripts::Try = 0;

void GlobalScripts::reflect(engine::Visitor& v) {
  v.classField("mainmenu_checkbt", mainmenu_checkbt);
  v.classField("gameState", gameState);
  v.classField("damage_player", damage_player);
  v.classField("timeOver", timeOver);
  v.classField("GameStarted", GameStarted);
  v.classField("HeadShot", HeadShot);
  v.classField("isreset", isreset);
  v.classField("DimndCount", DimndCount);
  v.classField("CurrLevelIndex", CurrLevelIndex);
  v.classField("weaponIndex", weaponIndex);
  v.classField("Succeed", Succeed);
  v.classField("currIndex", currIndex);
  v.classField("countBottle", countBottle);
  v.classField("playerPassed", playerPassed);
  v.classField("Try", Try);
}
