#pragma once
// Every key the game keeps in the persistent store, written once so a typo
// cannot split a value in two. Integer reads default to 0 unless a default is
// named here.

namespace store_keys {

inline constexpr const char* Coins = "Coins";  // coin balance
inline constexpr const char* UnlockFamilyLevel =
    "UnlockFamilyLevel";                         // highest playable level, 0..6
inline constexpr const char* Reward = "Reward";  // 1 once the welcome coins were given
inline constexpr const char* WatchVideoKey = "WatchVideoKey";  // purpose of the rewarded video
inline constexpr const char* Character1 = "Character1";        // mother models 1..3 owned
inline constexpr const char* Character2 = "Character2";
inline constexpr const char* Character3 = "Character3";
inline constexpr const char* Reviewed = "Reviewed";              // the rating panel was submitted
inline constexpr const char* RemoveAds = "RemoveAds";            // non-zero suppresses ads
inline constexpr const char* ShowAdsNow = "ShowAdsNow";          // interstitials may be shown
inline constexpr const char* IsSoundEnabled = "IsSoundEnabled";  // arena sound, read with default 1
inline constexpr int IsSoundEnabledDefault = 1;
inline constexpr const char* BestRecord = "BestRecord";  // highest arena level won

// Purposes stored under WatchVideoKey.
inline constexpr const char* VideoForCoins = "coin";
inline constexpr const char* VideoForSkipLevel = "SkipLevel";

}  // namespace store_keys
