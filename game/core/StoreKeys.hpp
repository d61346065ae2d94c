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

// Named by the configuration tables (PlayerPrefKeys, GameConfiguration);
// nothing in this game reads or writes them, but their names are kept so a
// store written by other builds of the game is read the same way.
inline constexpr const char* UnlockFootballLevel = "UnlockFootballLevel";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* Gun = "Gun";
inline constexpr const char* SelectedItem = "SelectedItem";
inline constexpr const char* XP = "XP";
inline constexpr const char* SelectedLevel = "SelectedLevel";
inline constexpr const char* CompletedLevels = "CompletedLevels";
inline constexpr const char* SelectedMode = "SelectedMode";
inline constexpr const char* SelectedEnvironment = "SelectedEnvironment";
inline constexpr const char* UnlockAll = "UnlockAll";
inline constexpr const char* UnlockAllLevel = "UnlockAllLevel";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* Rewarded = "Rewarded";
inline constexpr const char* FirstTimePlayed = "FirstTimePlayed";
// Not the live unlock key ("UnlockFamilyLevel"); only a name in the table.
inline constexpr const char* UnlockedFamilyLevel = "UnlockedFamilyLevel";
inline constexpr const char* UnlockedFootballLevel = "UnlockedFootballLevel";

// Purposes stored under WatchVideoKey.
inline constexpr const char* VideoForCoins = "coin";
inline constexpr const char* VideoForSkipLevel = "SkipLevel";

}  // namespace store_keys
