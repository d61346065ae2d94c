#include "game/core/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/core/GameConfiguration.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/PlayerPrefKeys.hpp"

namespace {

void RegisterGlobalScripts() {
  using engine::Statics;
  using G = GlobalScripts;
  Statics::Register("GlobalScripts.mainmenu_checkbt", G::mainmenu_checkbt);
  Statics::Register("GlobalScripts.gameState", G::gameState);
  Statics::Register("GlobalScripts.damage_player", G::damage_player);
  Statics::Register("GlobalScripts.timeOver", G::timeOver);
  Statics::Register("GlobalScripts.GameStarted", G::GameStarted);
  Statics::Register("GlobalScripts.HeadShot", G::HeadShot);
  Statics::Register("GlobalScripts.isreset", G::isreset);
  Statics::Register("GlobalScripts.DimndCount", G::DimndCount);
  Statics::Register("GlobalScripts.CurrLevelIndex", G::CurrLevelIndex);
  Statics::Register("GlobalScripts.weaponIndex", G::weaponIndex);
  Statics::Register("GlobalScripts.Succeed", G::Succeed);
  Statics::Register("GlobalScripts.currIndex", G::currIndex);
  Statics::Register("GlobalScripts.countBottle", G::countBottle);
  Statics::Register("GlobalScripts.playerPassed", G::playerPassed);
  Statics::Register("GlobalScripts.Try", G::Try);
}

void RegisterKeyNames() {
  using engine::Statics;
  using C = GameConfiguration;
  Statics::Register("PlayerPrefKeys.UnlockFamilyLevelKey", PlayerPrefKeys::UnlockFamilyLevelKey);
  Statics::Register("PlayerPrefKeys.UnlockFootballLevelKey",
                    PlayerPrefKeys::UnlockFootballLevelKey);
  const std::pair<const char*, std::string*> names[] = {
      {"CashKey", &C::CashKey},
      {"GoldKey", &C::GoldKey},
      {"CoinsKey", &C::CoinsKey},
      {"GemsKey", &C::GemsKey},
      {"GunKey", &C::GunKey},
      {"SelectedItemKey", &C::SelectedItemKey},
      {"XPKey", &C::XPKey},
      {"SelectedLevelKey", &C::SelectedLevelKey},
      {"CompletedLevelsKey", &C::CompletedLevelsKey},
      {"SelectedModeKey", &C::SelectedModeKey},
      {"SelectedEnvironmentKey", &C::SelectedEnvironmentKey},
      {"UnlockAllKey", &C::UnlockAllKey},
      {"UnlockAllLevelKey", &C::UnlockAllLevelKey},
      {"SoundKey", &C::SoundKey},
      {"MusicKey", &C::MusicKey},
      {"ReviewedKey", &C::ReviewedKey},
      {"GiveRewardKey", &C::GiveRewardKey},
      {"RemoveAdsKey", &C::RemoveAdsKey},
      {"FirstTimePlayedKey", &C::FirstTimePlayedKey},
      {"UnlockedFamilyLevel", &C::UnlockedFamilyLevel},
      {"UnlockedFootballLevel", &C::UnlockedFootballLevel},
  };
  for (const auto& [name, field] : names)
    Statics::Register(std::string("GameConfiguration.") + name, *field);
}

}  // namespace

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  registry.add<PlayerPrefKeys>();
  registry.add<GameConfiguration>();
  RegisterGlobalScripts();
  RegisterKeyNames();
}
