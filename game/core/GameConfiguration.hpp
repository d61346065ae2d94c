/*
 * Declares a component whose working part is static: key names and typed accessors that can be
 * used without an instance.
 */
#pragma once
// Typed access to the persistent store, with the game's table of key names.
// The object survives scene loads.

#include <string>

#include "engine/core/Component.hpp"

class GameConfiguration : public engine::Behaviour {
  HOMEDAY_COMPONENT(GameConfiguration)
 public:
  // The keys are not const, so an assignment anywhere changes the key for every later reader of
  // that member.
  static std::string CashKey;
  static std::string GoldKey;
  static std::string CoinsKey;
  static std::string GemsKey;
  static std::string GunKey;
  static std::string SelectedItemKey;
  static std::string XPKey;
  static std::string SelectedLevelKey;
  static std::string CompletedLevelsKey;
  static std::string SelectedModeKey;
  static std::string SelectedEnvironmentKey;
  static std::string UnlockAllKey;
  static std::string UnlockAllLevelKey;
  static std::string SoundKey;
  static std::string MusicKey;
  static std::string ReviewedKey;
  static std::string GiveRewardKey;
  static std::string RemoveAdsKey;
  static std::string FirstTimePlayedKey;
  static std::string UnlockedFamilyLevel;
  static std::string UnlockedFootballLevel;

  static void SetIntegerKeyValue(const std::string& key, int val);
  // A key carries no type here, so read it with the getter that matches the setter it was written
  // with.
  static int GetIntegerKeyValue(const std::string& key);  // 0 when absent
  static void SetStringKeyValue(const std::string& key, const std::string& val);
  // A space stored on purpose cannot be told from an absent key.
  static std::string GetStringKeyValue(const std::string& key);  // " " when absent
  static void SetFloatKeyValue(const std::string& key, float val);
  static float GetFloatKeyValue(const std::string& key);  // 0 when absent

  void reflect(engine::Visitor& v) override;
  void Awake() override;
};
