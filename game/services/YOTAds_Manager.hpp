#pragma once
// The one component through which the game reaches advertising and the other
// outside services. The first manager created publishes itself in YotInstance
// and survives scene loads; later copies destroy themselves. Callers test
// YotInstance before every call and skip the call when it is empty.
//
// Once the device is online it enables ads, has the primary network raise its
// events on the main thread and initialises it; then it keeps three
// interstitial, three rewarded and three rewarded-interstitial slots loaded,
// loads the app-open ad and the banner slots (unless ads were removed), and
// falls back to the secondary network when nothing of its own is ready.
// Every call the game makes is also put on the "ad" event channel as a
// request, so a transcript shows what was asked even when a gate refused it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "game/core/AdRequests.hpp"
#include "game/services/AdSlots.hpp"
#include "sdk/ads/FullScreenAd.hpp"
#include "sdk/review/ReviewManager.hpp"

class AdSetting;
class BannerViewController;
class AppOpenAdController;
class FireBaseHandler;
class zervadsscript;

class YOTAds_Manager : public engine::Behaviour, public AdRequests {
  HOMEDAY_COMPONENT(YOTAds_Manager)
 public:
  using InterstitialAd = sdk::ads::InterstitialAd;
  using RewardedAd = sdk::ads::RewardedAd;
  using RewardedInterstitialAd = sdk::ads::RewardedInterstitialAd;

  static engine::Ref<YOTAds_Manager> YotInstance;
  engine::Ref<engine::GameObject> AdLoadingPanel;
  engine::Ref<AppOpenAdController> _appopnad;
  engine::Ref<zervadsscript> zervadsmanager;
  engine::Ref<FireBaseHandler> _firebaseAnalytics;
  bool TestMode = true;
  bool DebugLogs = false;
  bool Internet = false;
  engine::Ref<AdSetting> adSetting;
  static bool _isInitialized;
  static engine::List<std::string> TestDeviceIds;
  std::shared_ptr<sdk::review::ReviewManager> _reviewManager;
  std::string shareText;
  std::string gameLink = "Download the game on play store at \n ";
  // The app store's web address; the store link is its details page for the
  // app's identifier.
  std::string storeWebAddress = "https://play.google.com";

  std::shared_ptr<InterstitialAd> interstitialAd0, interstitialAd1, interstitialAd2;
  static int intersAd_No;
  std::shared_ptr<RewardedAd> rewardedAd0, rewardedAd1, rewardedAd2;
  static int rewardBasedVideoNo;
  std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd0, rewardedInterstitialAd1,
      rewardedInterstitialAd2;
  static int rewardIntersBasedVideoNo;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- calls of the game
  void Yot_ShowAppOpnAds() override;
  void Yot_show_All_InterstialAdCall() override;
  void ShowAd_AdmobInterstial0_1_2();
  void Yot_InterstialAd_ZervCall();
  void Yot_BannerAd_ZervCall();
  void Yot_HideBannerAd_ZervCall();
  void Yot_RewardAd_ZervCall();
  void ShowBanner(int index) override;
  void HideBanner(int index) override;
  void DestroyBanner(int index);
  void ShowRewardedAd_Admob() override;
  void ShowRewardedInterstitialAdmob_Ad() override;
  void RewardUser();
  void Yot_RateUs_Call() override;
  void Yot_ShareGame_Call() override;
  void GameStartAnalytics();
  void LevelStartAnalytics(int level) override;
  void LevelCompleteAnalytics(int level) override;
  void LevelFailAnalytics(int level) override;
  void BackToHomeAnalytics(int level);
  // The review and sharing sequences; the main menu starts ShareGame itself.
  engine::Sequence StartTheReview();
  engine::Sequence ShareGame();
  // The store page of the running manager (the one store address of the

  // ---- loads by slot selector (intersAd_No, rewardBasedVideoNo, rewardIntersBasedVideoNo)
  void InitializeGoogleMobileAds();
  void LoadBanner();
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAdmob_Ad();

 private:
  void OnlineSetup();
  void OnInitialized(bool succeeded);
  bool AdGateOpen() const;
  bool FullScreenAllowed() const;
  // Shows the ready interstitial through its slot's sequence; false when none is ready.
  bool ShowReadyInterstitial();
  void ReloadInterstitials();
  engine::Sequence WaitInterstial(int k);
  void SetLoadingPanel(bool shown);
  // The banner slot `index`, or null (with an error naming it) when there is none.
  BannerViewController* Slot(int index);
  std::string StoreLink() const override;
  bool InterstitialShowing() const override;
  static void Request(std::string_view call, int index = -1);

  template <class Ad>
  static typename services::AdSlots<Ad>::Resolve Finder(
      engine::Ref<YOTAds_Manager> self, services::AdSlots<Ad> YOTAds_Manager::*family);

  services::AdSlots<InterstitialAd> interstitials_{
      {&interstitialAd0, &interstitialAd1, &interstitialAd2}, kInterstitialTexts};
  services::AdSlots<RewardedAd> rewardeds_{{&rewardedAd0, &rewardedAd1, &rewardedAd2},
                                           kRewardedTexts};
  services::AdSlots<RewardedInterstitialAd> rewardedInterstitials_{
      {&rewardedInterstitialAd0, &rewardedInterstitialAd1, &rewardedInterstitialAd2},
      kRewardedInterstitialTexts};

  static const services::FamilyTexts kInterstitialTexts;
  static const services::FamilyTexts kRewardedTexts;
  static const services::FamilyTexts kRewardedInterstitialTexts;
};
