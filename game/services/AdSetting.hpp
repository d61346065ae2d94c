#pragma once
// The advertising layer's configuration: the primary network's application
// id, the unit ids of the three interstitial, rewarded and
// rewarded-interstitial slots, the banner slots and the switch that lets
// full-screen ads be shown.
//
// The game treats it as a settings asset that lives for the whole run; here
// it is a component on the ad manager's own object (which survives scene
// loads), so the scene file that holds the manager holds its configuration
// too, and the manager's adSetting field points at it ("@YOTAds_Manager:AdSetting").

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "game/services/BannerViewController.hpp"

class AdSetting : public engine::Behaviour {
  HOMEDAY_COMPONENT(AdSetting)
 public:
  std::string AdmobApp_Id;
  std::string Interstitial_Id0, Interstitial_Id1, Interstitial_Id2;
  std::string RewardedAd_Id0, RewardedAd_Id1, RewardedAd_Id2;
  std::string RewardedInterstitialAd_Id0, RewardedInterstitialAd_Id1, RewardedInterstitialAd_Id2;
  bool CacheAllBanners = false;
  engine::List<BannerViewController> Banner;
  bool canShowAds = false;

  void reflect(engine::Visitor& v) override;
  // The asset is loaded: ads may be shown once an online start allowed them.
  void OnEnable() override;

  void ValidateIDs();
  void LoadBanners();
  void EnableInterstitialNow();
};
