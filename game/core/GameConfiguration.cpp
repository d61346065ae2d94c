#include "game/core/GameConfiguration.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/StoreKeys.hpp"

std::string GameConfiguration::CashKey = "Cash";
std::string GameConfiguration::GoldKey = "Gold";
std::string GameConfiguration::CoinsKey = store_keys::Coins;
std::string GameConfiguration::GemsKey = "Gems";
std::string GameConfiguration::GunKey = "Gun";
std::string GameConfiguration::SelectedItemKey = "SelectedItem";
std::string GameConfiguration::XPKey = "XP";
std::string GameConfiguration::SelectedLevelKey = "SelectedLevel";
std::string GameConfiguration::CompletedLevelsKey = "CompletedLevels";
std::string GameConfiguration::SelectedModeKey = "SelectedMode";
std::string GameConfiguration::SelectedEnvironmentKey = "SelectedEnvironment";
std::string GameConfiguration::UnlockAllKey = "UnlockAll";
std::string GameConfiguration::UnlockAllLevelKey = "UnlockAllLevel";
std::string GameConfiguration::SoundKey = "Sound";
std::string GameConfiguration::MusicKey = "Music";
std::string GameConfiguration::ReviewedKey = store_keys::Reviewed;
std::string GameConfiguration::GiveRewardKey = "Rewarded";
std::string GameConfiguration::RemoveAdsKey = store_keys::RemoveAds;
std::string GameConfiguration::FirstTimePlayedKey = "FirstTimePlayed";
// Not the live unlock key ("UnlockFamilyLevel"); only a name in this table.
std::string GameConfiguration::UnlockedFamilyLevel = "UnlockedFamilyLevel";
std::string GameConfiguration::UnlockedFootballLevel = "UnlockedFootballLevel";

void GameConfiguration::SetIntegerKeyValue(const std::string& key, int val) {
  engine::Prefs::instance().SetInt(key, val);
}

int GameConfiguration::GetIntegerKeyValue(const std::string& key) {
  return engine::Prefs::instance().GetInt(key, 0);
}

void GameConfiguration::SetStringKeyValue(const std::string& key, const std::string& val) {
  engine::Prefs::instance().SetString(key, val);
}

std::string GameConfiguration::GetStringKeyValue(const std::string& key) {
  return engine::Prefs::instance().GetString(key, " ");
}

void GameConfiguration::SetFloatKeyValue(const std::string& key, float val) {
  engine::Prefs::instance().SetFloat(key, val);
}

float GameConfiguration::GetFloatKeyValue(const std::string& key) {
  return engine::Prefs::instance().GetFloat(key, 0.f);
}

void GameConfiguration::reflect(engine::Visitor& v) {
  v.op("SetIntegerKeyValue", &GameConfiguration::SetIntegerKeyValue);
  v.op("GetIntegerKeyValue", &GameConfiguration::GetIntegerKeyValue);
  v.op("SetStringKeyValue", &GameConfiguration::SetStringKeyValue);
  v.op("GetStringKeyValue", &GameConfiguration::GetStringKeyValue);
  v.op("SetFloatKeyValue", &GameConfiguration::SetFloatKeyValue);
  v.op("GetFloatKeyValue", &GameConfiguration::GetFloatKeyValue);
}

void GameConfiguration::Awake() {
  engine::DontDestroyOnLoad(gameObject());
}
