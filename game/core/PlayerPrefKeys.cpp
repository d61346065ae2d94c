#include "game/core/PlayerPrefKeys.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "game/core/StoreKeys.hpp"

std::string PlayerPrefKeys::UnlockFamilyLevelKey = store_keys::UnlockFamilyLevel;
std::string PlayerPrefKeys::UnlockFootballLevelKey = store_keys::UnlockFootballLevel;

// No check for an earlier copy: each load of the holding scene adds one more
// surviving object, which is harmless since the fields are class-wide.
void PlayerPrefKeys::reflect(engine::Visitor& v) {
  v.classField("UnlockFamilyLevelKey", UnlockFamilyLevelKey);
  v.classField("UnlockFootballLevelKey", UnlockFootballLevelKey);
}

void PlayerPrefKeys::Awake() {
  engine::DontDestroyOnLoad(gameObject());
}
