#include "game/core/GlobalScripts.hpp"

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
bool GlobalScripts::currIndex = false;
int GlobalScripts::countBottle = 0;
bool GlobalScripts::playerPassed = false;
int GlobalScripts::Try = 0;
