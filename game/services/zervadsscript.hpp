#pragma once
// The secondary ad network, the ad manager's fallback: initialised with the
// game's id on that network, told the user's privacy settings, keeps one
// interstitial and one rewarded placement loaded and shows them on request;
// also shows or hides the network's banner. A rewarded show that completes
// grants the reward through the ad manager.
//
// The network calls back on its worker thread; every notification hops to
// the main thread before it touches the game.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "sdk/ads2/Ads2Types.hpp"

class zervadsscript : public engine::Behaviour {
  HOMEDAY_COMPONENT(zervadsscript)
 public:
  enum class Families : int { Childrens = 0, Mix = 1, None = 2 };

  static engine::Ref<zervadsscript> instance;
  bool GDPRCompliance = false;
  Families AppCategory = Families::Childrens;
  bool _testMode = true;
  bool DebugLogs = false;
  std::string _androidGameId;
  std::string _androidInterstialAdUnitId = "Android_Interstitial";
  std::string _androidRewardAdUnitId = "Rewarded_Android";
  std::string _androidBannerAdUnitId = "Banner_Android";
  sdk::ads2::BannerPosition bannerPosition = sdk::ads2::BannerPosition::BottomCenter;
  std::string appid_gameId;
  std::string Interstial_adUnitId;
  std::string _adRewardUnitId;
  std::string _adBannerUnitId;
  bool isRewarded = false;

  void reflect(engine::Visitor& v) override;
  void Awake() override;

  void InitializeAds();
  void ShowZervInterstitialAd();
  void ShowZervRewarded();
  void ShowZerv_banner();
  void HideZerv_banner();

 private:
  void SetGdprMetadata(bool hasConsent);
  void SetFamiliesCompliancePolicy();
  void LoadAd();
  void LoadZervRewardedAd();
  void LoadZervAd(const std::string& placementId);
  void ShowZervAd(const std::string& placement);
  void Debug(const std::string& message) const;

  // The wrapper as the network's listener; each hops to the main thread and
  // does nothing once the wrapper is gone.
  sdk::ads2::InitializationListener InitListener();
  sdk::ads2::LoadListener LoadListener();
  sdk::ads2::ShowListener ShowListener();
  void OnShowComplete(const std::string& placement);
};
