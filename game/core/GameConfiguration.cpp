/*
 * Puts static, typed getters and setters over engine::Prefs and defines the key names passed to
 * them. Nothing is cached here: each call goes straight to the Prefs instance, so a read asks the
 * store again every time. The accessors need no object; an instance exposes the keys and accessors
 * by name through reflect and keeps its game object across scene loads.
 */
#include "game/core/GameConfiguration.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/StoreKeys.hpp"

// These strings are copies of the store_keys names. Assigning to one redirects code that reads the
// member, while code that uses store_keys directly keeps the old key. Initialisers of globals in
// other files must not count on them being set yet.
std::string GameConfiguration::CashKey = store_keys::Cash;
std::string GameConfiguration::GoldKey = store_keys::Gold;
std::string GameConfiguration::CoinsKey = store_keys::Coins;
std::string GameConfiguration::GemsKey = store_keys::Gems;
std::string GameConfiguration::GunKey = store_keys::Gun;
std::string GameConfiguration::SelectedItemKey = store_keys::SelectedItem;
std::string GameConfiguration::XPKey = store_keys::XP;
std::string GameConfiguration::SelectedLevelKey = store_keys::SelectedLevel;
std::string GameConfiguration::CompletedLevelsKey = store_keys::CompletedLevels;
std::string GameConfiguration::SelectedModeKey = store_keys::SelectedMode;
std::string GameConfiguration::SelectedEnvironmentKey = store_keys::SelectedEnvironment;
std::string GameConfiguration::UnlockAllKey = store_keys::UnlockAll;
std::string GameConfiguration::UnlockAllLevelKey = store_keys::UnlockAllLevel;
std::string GameConfiguration::SoundKey = store_keys::Sound;
std::string GameConfiguration::MusicKey = store_keys::Music;
std::string GameConfiguration::ReviewedKey = store_keys::Reviewed;
// The member and its constant have different names here; the key used in the store is the one
// store_keys::Rewarded holds.
std::string GameConfiguration::GiveRewardKey = store_keys::Rewarded;
std::string GameConfiguration::RemoveAdsKey = store_keys::RemoveAds;
std::string GameConfiguration::FirstTimePlayedKey = store_keys::FirstTimePlayed;
// These two lack the Key suffix but are also key names, not level numbers.
std::string GameConfiguration::UnlockedFamilyLevel = store_keys::UnlockedFamilyLevel;
std::string GameConfiguration::UnlockedFootballLevel = store_keys::UnlockedFootballLevel;

void GameConfiguration::SetIntegerKeyValue(const std::string& key, int val) {
  engine::Prefs::instance().SetInt(key, val);
}

int GameConfiguration::GetIntegerKeyValue(const std::string& key) {
  // An absent key and a stored 0 look the same to the caller.
  return engine::Prefs::instance().GetInt(key, 0);
}

void GameConfiguration::SetStringKeyValue(const std::string& key, const std::string& val) {
  engine::Prefs::instance().SetString(key, val);
}

std::string GameConfiguration::GetStringKeyValue(const std::string& key) {
  // The fallback is a single space, so a caller looking for a missing key has to compare with " ";
  // empty() is false for it.
  return engine::Prefs::instance().GetString(key, " ");
}

void GameConfiguration::SetFloatKeyValue(const std::string& key, float val) {
  engine::Prefs::instance().SetFloat(key, val);
}

float GameConfiguration::GetFloatKeyValue(const std::string& key) {
  return engine::Prefs::instance().GetFloat(key, 0.f);
}

void GameConfiguration::reflect(engine::Visitor& v) {
  // The quoted names are separate from the C++ ones, so renaming a member does not rename its
  // field. The keys are class fields because they are static and have one value for all instances.
  v.classField("CashKey", CashKey);
  v.classField("GoldKey", GoldKey);
  v.classField("CoinsKey", CoinsKey);
  v.classField("GemsKey", GemsKey);
  v.classField("GunKey", GunKey);
  v.classField("SelectedItemKey", SelectedItemKey);
  v.classField("XPKey", XPKey);
  v.classField("SelectedLevelKey", SelectedLevelKey);
  v.classField("CompletedLevelsKey", CompletedLevelsKey);
  v.classField("SelectedModeKey", SelectedModeKey);
  v.classField("SelectedEnvironmentKey", SelectedEnvironmentKey);
  v.classField("UnlockAllKey", UnlockAllKey);
  v.classField("UnlockAllLevelKey", UnlockAllLevelKey);
  v.classField("SoundKey", SoundKey);
  v.classField("MusicKey", MusicKey);
  v.classField("ReviewedKey", ReviewedKey);
  v.classField("GiveRewardKey", GiveRewardKey);
  v.classField("RemoveAdsKey", RemoveAdsKey);
  v.classField("FirstTimePlayedKey", FirstTimePlayedKey);
  v.classField("UnlockedFamilyLevel", UnlockedFamilyLevel);
  v.classField("UnlockedFootballLevel", UnlockedFootballLevel);
  // The accessors are registered as operations, which lets them be reached by name as well as
  // called directly.
  v.op("SetIntegerKeyValue", &GameConfiguration::SetIntegerKeyValue);
  v.op("GetIntegerKeyValue", &GameConfiguration::GetIntegerKeyValue);
  v.op("SetStringKeyValue", &GameConfiguration::SetStringKeyValue);
  v.op("GetStringKeyValue", &GameConfiguration::GetStringKeyValue);
  v.op("SetFloatKeyValue", &GameConfiguration::SetFloatKeyValue);
  v.op("GetFloatKeyValue", &GameConfiguration::GetFloatKeyValue);
}

void GameConfiguration::Awake() {
  // The whole game object is passed, not just this component.
  engine::DontDestroyOnLoad(gameObject());
}
