#pragma once
// Names of the level-unlock keys. The object survives scene loads.

#include <string>

#include "engine/core/Component.hpp"

class PlayerPrefKeys : public engine::Behaviour {
  HOMEDAY_COMPONENT(PlayerPrefKeys)
 public:
  static std::string UnlockFamilyLevelKey;
  static std::string UnlockFootballLevelKey;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
};
