/*
 * Runs the game's ad calls, from first connection to paid reward, and passes review, share and
 * analytics calls on. Awake makes one surviving manager and the main-thread queue; once the device
 * is online, OnlineSetup configures and initialises the ad SDK, and OnInitialized fills three
 * slots per full-screen family plus the banners. A full-screen show call records the request,
 * tests a gate, shows a ready slot, or else turns to the secondary network and reloads all three
 * slots. SDK callbacks handled here hop to the main thread and test a Ref to the manager before
 * touching it. Interstitials and the store review wait for each other through the sequence name
 * "StartTheReview".
 */
#include "game/services/YOTAds_Manager.hpp"

#include <sstream>
#include <string>

#include "engine/core/EventStream.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/platform/AndroidBridge.hpp"
#include "engine/platform/AndroidJavaObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/Overlay.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/Coins.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/services/AdSetting.hpp"
#include "game/services/AdText.hpp"
#include "game/services/AppOpenAdController.hpp"
#include "game/services/FireBaseHandler.hpp"
#include "game/services/MainThread.hpp"
#include "game/services/zervadsscript.hpp"
#include "sdk/ads/MobileAds.hpp"

using engine::LogLevel;
using services::AdDebug;
using services::AdLog;
using services::Shown;

// Class-wide, so these values belong to no single manager object: a later manager finds the SDK
// already marked as initialised and does not initialise it again.
engine::Ref<YOTAds_Manager> YOTAds_Manager::YotInstance;
bool YOTAds_Manager::_isInitialized = false;
engine::List<std::string> YOTAds_Manager::TestDeviceIds;
// These three numbers are the arguments of the load methods, which take no parameter: a caller
// writes the slot (0 to 2) and then calls the loader. The loader copies the number at once, so the
// next write does not disturb a load already started.
int YOTAds_Manager::intersAd_No = 0;
int YOTAds_Manager::rewardBasedVideoNo = 0;
int YOTAds_Manager::rewardIntersBasedVideoNo = 0;

namespace {

constexpr int kRewardCoins = 500;
constexpr const char* kShareLead = "Download the game on play store at \n ";
constexpr const char* kRewardGateText = "Rewarded ad is not ready yet Chk Setting /OR/ Internet.";

// Read from the store on every call, so a change during play takes effect at the next gate test.
// Any value other than 0 counts as removed.
bool AdsRemoved() {
  return engine::Prefs::instance().GetInt(store_keys::RemoveAds) != 0;
}

// A reward amount as the network's number prints by default (1, 2.5).
std::string Amount(double amount) {
  // Default stream formatting drops trailing zeros, where std::to_string would give "1.000000" for
  // 1. It keeps six significant digits, so 1234567 would print as 1.23457e+06.
  std::ostringstream out;
  out << amount;
  return out.str();
}

// Only the first four texts differ between interstitial slots; the six event texts are shared.
// SlotTexts is filled by position, so the order here has to follow its fields.
services::SlotTexts SameEvents(std::string destroying, std::string loading, std::string loaded,
                               std::string loadFailed) {
  return {std::move(destroying),
          std::move(loading),
          std::move(loaded),
          std::move(loadFailed),
          "Interstitial ad paid {0} {1}.",
          "Interstitial ad recorded an impression.",
          "Interstitial ad was clicked.",
          "Interstitial ad full screen content opened.",
          "Interstitial ad full screen content closed.",
          "Interstitial ad failed to open full screen content with error : "};
}

// The rewarded families name their slot in every event text.
services::SlotTexts Numbered(const std::string& family, const std::string& n,
                             std::string destroying, std::string loading, std::string loaded,
                             std::string loadFailed, std::string closed) {
  // The common start of the event texts: family "Rewarded" and n "1" give "Rewarded1 ad", and so
  // "Rewarded1 ad was clicked.". The closing text comes in whole, because its wording does not
  // follow this pattern in every slot.
  const std::string ad = family + n + " ad";
  return {std::move(destroying), std::move(loading),
          std::move(loaded),     std::move(loadFailed),
          ad + " paid {0} {1}.", ad + " recorded an impression.",
          ad + " was clicked.",  ad + " full screen content opened.",
          std::move(closed),     ad + " failed to open full screen content with error : "};
}

}  // namespace

// The place in the list is the slot number, so entry 0 carries the texts of slot 0. Reordering the
// entries would make the log name the wrong slot.
const services::FamilyTexts YOTAds_Manager::kInterstitialTexts{
    {SameEvents("Destroying interstitial ad.", "Loading the interstitial_0 ad.",
                "Interstitial_0 ad loaded with response : ",
                "interstitial_0 ad failed to load an ad with error : "),
     SameEvents("Destroying interstitial ad.", "Loading_1 the interstitial ad.",
                "Interstitial_1 ad loaded with response : ",
                "interstitial_1 ad failed to load an ad with error : "),
     SameEvents("Destroying interstitial ad.", "Loading_2 the interstitial ad.",
                "Interstitial_2 ad loaded with response : ",
                "interstitial_2 ad failed to load an ad with error : ")},
    Shown::Always,
    Shown::Always};

// Numbered builds five of the event texts from the family and the number; the other texts are
// spelled out here. This family uses Shown::Debug where the two others use Shown::Always.
const services::FamilyTexts YOTAds_Manager::kRewardedTexts{
    {Numbered(
         "Rewarded", "0", "Destroying rewarded0 ad.", "Loading the rewarded0 ad.",
         "Rewarded0 ad loaded with response : ", "Rewarded0 ad failed to load an ad with error : ",
         "Rewarded0 ad full screen content closed."),
     Numbered(
         "Rewarded", "1", "Destroying rewarded1 ad.", "Loading the rewarded1 ad.",
         "Rewarded1 ad loaded with response : ", "Rewarded1 ad failed to load an ad with error : ",
         "Rewarded1 ad full screen content closed."),
     Numbered(
         "Rewarded", "2", "Destroying rewarded2 ad.", "Loading the rewarded2 ad.",
         "Rewarded2 ad loaded with response : ", "Rewarded2 ad failed to load an ad with error : ",
         "Rewarded2 ad full screen content closed.")},
    Shown::Debug,
    Shown::Debug};

// The family name ends without a space, so the number joins the last word: "Rewarded interstitial"
// and "2" give "Rewarded interstitial2 ad was clicked.".
const services::FamilyTexts YOTAds_Manager::kRewardedInterstitialTexts{
    {Numbered("Rewarded interstitial", "0", "Destroying rewarded interstitial0 ad.",
              "Loading the rewarded interstitial0 ad.",
              "Rewarded interstitial0 ad loaded with response : ",
              "rewarded interstitial0 ad failed to load an ad with error : ",
              "Rewarded interstitial0ad full screen content closed."),
     Numbered("Rewarded interstitial", "1", "Destroying rewarded interstitial1 ad.",
              "Loading the rewarded1 interstitial ad.",
              "Rewarded interstitial1 ad loaded with response : ",
              "rewarded interstitial1 ad failed to load an ad with error : ",
              "Rewarded interstitial1 ad full screen content closed."),
     Numbered("Rewarded interstitial", "2", "Destroying rewarded interstitial2 ad.",
              "Loading the rewarded interstitial2 ad.",
              "Rewarded interstitial2 ad loaded with response : ",
              "rewarded interstitial2 ad failed to load an ad with error : ",
              "Rewarded interstitial2 ad full screen content closed.")},
    Shown::Always,
    Shown::Always};

// Builds a function that looks the slots up again at each call, from a Ref to the manager and a
// pointer to the member. A load may finish after the manager is gone; the lookup then gives null
// instead of a pointer into a destroyed object.
template <class Ad>
typename services::AdSlots<Ad>::Resolve YOTAds_Manager::Finder(
    engine::Ref<YOTAds_Manager> self, services::AdSlots<Ad> YOTAds_Manager::*family) {
  return [self, family]() -> services::AdSlots<Ad>* {
    YOTAds_Manager* m = self.get();
    return m ? &(m->*family) : nullptr;
  };
}

// The strings are the names the visitor sees, separate from the C++ names: when a member is
// renamed, its string has to stay if data or callers use it. Methods listed with op can be reached
// by name; the load methods are not among them.
void YOTAds_Manager::reflect(engine::Visitor& v) {
  v.classField("rewardIntersBasedVideoNo", rewardIntersBasedVideoNo);
  v.classField("rewardBasedVideoNo", rewardBasedVideoNo);
  v.classField("intersAd_No", intersAd_No);
  v.classField("_isInitialized", _isInitialized);
  v.classField("YotInstance", YotInstance);
  v.field("AdLoadingPanel", AdLoadingPanel);
  v.field("_appopnad", _appopnad);
  v.field("zervadsmanager", zervadsmanager);
  v.field("_firebaseAnalytics", _firebaseAnalytics);
  v.field("TestMode", TestMode);
  v.field("DebugLogs", DebugLogs);
  v.field("Internet", Internet);
  v.field("adSetting", adSetting);
  v.field("TestDeviceIds", TestDeviceIds);
  v.field("shareText", shareText);
  v.field("gameLink", gameLink);
  v.field("storeWebAddress", storeWebAddress);
  v.op("Yot_ShowAppOpnAds", this, &YOTAds_Manager::Yot_ShowAppOpnAds);
  v.op("Yot_show_All_InterstialAdCall", this, &YOTAds_Manager::Yot_show_All_InterstialAdCall);
  v.op("ShowAd_AdmobInterstial0_1_2", this, &YOTAds_Manager::ShowAd_AdmobInterstial0_1_2);
  v.op("Yot_InterstialAd_ZervCall", this, &YOTAds_Manager::Yot_InterstialAd_ZervCall);
  v.op("Yot_BannerAd_ZervCall", this, &YOTAds_Manager::Yot_BannerAd_ZervCall);
  v.op("Yot_HideBannerAd_ZervCall", this, &YOTAds_Manager::Yot_HideBannerAd_ZervCall);
  v.op("Yot_RewardAd_ZervCall", this, &YOTAds_Manager::Yot_RewardAd_ZervCall);
  v.op("ShowBanner", this, &YOTAds_Manager::ShowBanner);
  v.op("HideBanner", this, &YOTAds_Manager::HideBanner);
  v.op("DestroyBanner", this, &YOTAds_Manager::DestroyBanner);
  v.op("ShowRewardedAd_Admob", this, &YOTAds_Manager::ShowRewardedAd_Admob);
  v.op("ShowRewardedInterstitialAdmob_Ad", this, &YOTAds_Manager::ShowRewardedInterstitialAdmob_Ad);
  v.op("RewardUser", this, &YOTAds_Manager::RewardUser);
  v.op("Yot_RateUs_Call", this, &YOTAds_Manager::Yot_RateUs_Call);
  v.op("Yot_ShareGame_Call", this, &YOTAds_Manager::Yot_ShareGame_Call);
  v.op("GameStartAnalytics", this, &YOTAds_Manager::GameStartAnalytics);
  v.op("LevelStartAnalytics", this, &YOTAds_Manager::LevelStartAnalytics);
  v.op("LevelCompleteAnalytics", this, &YOTAds_Manager::LevelCompleteAnalytics);
  v.op("LevelFailAnalytics", this, &YOTAds_Manager::LevelFailAnalytics);
  v.op("BackToHomeAnalytics", this, &YOTAds_Manager::BackToHomeAnalytics);
}

// ---------------------------------------------------------------- set-up

void YOTAds_Manager::Awake() {
  // A second manager, for example from a scene loaded again, removes its own object and leaves
  // before it registers or replaces YotInstance. The first one keeps its loaded ads.
  if (YotInstance && YotInstance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  YotInstance = this;
  AdRequests::Register(*this);
  engine::DontDestroyOnLoad(gameObject());
  // Has to come before the first SDK call: OnMainThread only looks the queue up, and a worker
  // callback that finds none is logged and dropped.
  services::PrepareMainThreadQueue();
  // References set in the scene win; the search runs only for empty ones. Each may still be null
  // afterwards, so every use tests it first.
  if (!_appopnad) _appopnad = engine::GameObject::FindObjectOfType<AppOpenAdController>();
  if (!zervadsmanager) zervadsmanager = engine::GameObject::FindObjectOfType<zervadsscript>();
  if (!_firebaseAnalytics)
    _firebaseAnalytics = engine::GameObject::FindObjectOfType<FireBaseHandler>();
  if (!adSetting)
    engine::Log::Warning("YOTAds_Manager on " + gameObject().name +
                         ": no adSetting is set, so ads stay off");
}

// Does nothing while Internet is false; FixedUpdate then runs the same set-up at the first step
// that finds a connection.
void YOTAds_Manager::Start() {
  OnlineSetup();
}

// Callbacks still under way need no cancelling here, since they hold a Ref and test it before they
// use the manager.
void YOTAds_Manager::OnDestroy() {
  AdRequests::Withdraw(*this);
}

// Connectivity is watched every physics step: the set-up runs when the
// connection comes (back), and the network is initialised again only while
// no initialisation has succeeded.
void YOTAds_Manager::FixedUpdate() {
  const bool reachable =
      engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  // Acts on the change from offline to online only, so a steady connection does not repeat the
  // set-up. Internet is also what the gates read: losing the connection closes them from the next
  // physics step.
  if (!Internet && reachable) {
    Internet = true;
    OnlineSetup();
  } else if (!reachable) {
    Internet = false;
  }
}

// Runs again at each reconnection, so its steps have to bear repeating. The SDK settings are made
// before InitializeGoogleMobileAds, so that they already hold when the first ads are loaded.
void YOTAds_Manager::OnlineSetup() {
  if (!Internet) return;
  if (adSetting) adSetting->EnableInterstitialNow();
  sdk::ads::MobileAds::SetiOSAppPauseOnBackground(true);
  // The callbacks below still go through OnMainThread, which runs them right away when they
  // already arrive on the main thread.
  sdk::ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
  // A missing secondary wrapper counts as test mode off.
  if (TestMode && zervadsmanager && zervadsmanager->_testMode)
    sdk::ads::MobileAds::SetRequestConfiguration({{TestDeviceIds.begin(), TestDeviceIds.end()}});
  InitializeGoogleMobileAds();
}

void YOTAds_Manager::InitializeGoogleMobileAds() {
  // The flag is set only after a success, so a failed attempt leaves the way open for another at
  // the next reconnection.
  if (_isInitialized) return;
  AdDebug("Google Mobile Ads Initializing.");
  engine::Ref<YOTAds_Manager> self(this);
  sdk::ads::MobileAds::Initialize([self](const sdk::ads::InitializationStatus* status) {
    // Only the result of the null test crosses to the main thread. The status pointer itself is
    // not kept, so the queued step does not depend on how long the SDK keeps the object.
    const bool succeeded = status != nullptr;
    services::OnMainThread([self, succeeded] {
      // Tested here and not before queueing, because the manager may be destroyed between the
      // callback and the queue's run.
      if (self) self->OnInitialized(succeeded);
    });
  });
}

void YOTAds_Manager::OnInitialized(bool succeeded) {
  // After a failure nothing is loaded and _isInitialized stays false.
  if (!succeeded) {
    AdLog(Shown::Debug, LogLevel::Error, "Google Mobile Ads initialization failed.");
    return;
  }
  AdDebug("Google Mobile Ads initialization complete.");
  _isInitialized = true;
  // Comes before the loads, which read their unit ids from the same settings object.
  if (adSetting) adSetting->ValidateIDs();
  // Removed ads stop the app-open ad, the interstitials and the banners. The two rewarded families
  // below load in either case, since the player asks for those.
  if (!AdsRemoved()) {
    if (_appopnad) _appopnad->Load_AppOpnAd();
    for (int k = 0; k < 3; ++k) {
      intersAd_No = k;
      LoadInterstitialAd();
    }
    LoadBanner();
  }
  for (int k = 0; k < 3; ++k) {
    rewardBasedVideoNo = k;
    LoadRewardedAd();
  }
  for (int k = 0; k < 3; ++k) {
    rewardIntersBasedVideoNo = k;
    LoadRewardedInterstitialAdmob_Ad();
  }
}

// ---------------------------------------------------------------- gates and requests

bool YOTAds_Manager::FullScreenAllowed() const {
  // The weaker gate, used for rewarded ads: a connection, a settings object and its canShowAds
  // flag. Without adSetting it stays closed.
  return Internet && adSetting && adSetting->canShowAds;
}

bool YOTAds_Manager::AdGateOpen() const {
  // The stricter gate, for ads the player did not ask for: it adds the test for removed ads to the
  // rewarded one.
  return !AdsRemoved() && FullScreenAllowed();
}

// Callers record the request before they test any gate, so the stream shows what the game asked
// for and not whether an ad appeared. A negative index means the call has no slot and leaves the
// field out; 0 is a real slot and is written.
void YOTAds_Manager::Request(std::string_view call, int index) {
  nlohmann::json fields = {{"request", call}};
  if (index >= 0) fields["index"] = index;
  engine::EventStream::Emit("ad", fields);
}

// ---------------------------------------------------------------- app-open

void YOTAds_Manager::Yot_ShowAppOpnAds() {
  Request("Yot_ShowAppOpnAds");
  if (_appopnad) _appopnad->ShowAd_AppOpen();
}

// ---------------------------------------------------------------- interstitials

void YOTAds_Manager::Yot_show_All_InterstialAdCall() {
  Request("Yot_show_All_InterstialAdCall");
  if (!AdGateOpen()) {
    AdDebug("Interstitial ad was Remove/ OR/  No Internet /OR/ Check Setting");
    return;
  }
  // True means the show sequence has started, not that the ad is already open. That is enough to
  // keep the secondary network from showing its own ad on top.
  if (ShowReadyInterstitial()) return;
  AdLog(Shown::Debug, LogLevel::Error, "Interstitial ad is not ready yet.");
  // Asks the secondary network for this request, then refills the primary slots for a later one.
  Yot_InterstialAd_ZervCall();
  ReloadInterstitials();
}

// The same path without the event-stream record and without the secondary network: if no slot is
// ready, it only logs and reloads.
void YOTAds_Manager::ShowAd_AdmobInterstial0_1_2() {
  if (!AdGateOpen()) {
    AdDebug("Interstitial ad was Remove/ OR/  No Internet /OR/ Check Setting");
    return;
  }
  if (ShowReadyInterstitial()) return;
  engine::Log::Error("Interstitial ad is not ready yet.");
  ReloadInterstitials();
}

bool YOTAds_Manager::ShowReadyInterstitial() {
  // ready gives a slot number, or a negative value when no slot can be shown.
  const int k = interstitials_.ready();
  if (k < 0) return false;
  const std::string n = std::to_string(k);
  AdDebug("Showing interstitial_" + n + " ad.");
  // The slot number is part of the sequence name, so slot 1 runs as "WaitInterstial_1".
  StartSequence("WaitInterstial_" + n, WaitInterstial(k));
  return true;
}

// Counts down, so intersAd_No ends at 0; the loop in OnInitialized counts up and leaves it at 2.
void YOTAds_Manager::ReloadInterstitials() {
  for (int k = 2; k >= 0; --k) {
    intersAd_No = k;
    LoadInterstitialAd();
  }
}

// Real time, so a paused game (time scale 0) still gets its ad; it runs on
// the manager's surviving object, so it carries on across a scene change.
// The store's review dialog asked for just before (the complete screen of
// levels 1, 3 and 5) has the one full screen first: the ad waits for it to
// close instead of failing to open behind it.
engine::Sequence YOTAds_Manager::WaitInterstial(int k) {
  // The name must match the one Yot_RateUs_Call starts. The two sequences do not block each other
  // for good: the review waits only for an interstitial already on the screen, and this ad is not
  // shown until the review has ended.
  co_await engine::WaitUntil{[this] { return !IsSequenceRunning("StartTheReview"); }};
  SetLoadingPanel(true);
  co_await engine::WaitForSecondsRealtime{2};
  // Fetched again by number after the waits, because the slot may have been emptied meanwhile;
  // then nothing is shown and the panel still goes away below.
  if (const auto& ad = interstitials_.at(k)) ad->Show();
  // The panel stays for one more second after Show to cover the moment the ad needs to open, which
  // makes three seconds in all.
  co_await engine::WaitForSecondsRealtime{1};
  SetLoadingPanel(false);
}

void YOTAds_Manager::SetLoadingPanel(bool shown) {
  if (AdLoadingPanel) AdLoadingPanel->SetActive(shown);
}

// Any full-screen overlay counts: the ad of either network.
bool YOTAds_Manager::InterstitialShowing() const {
  // The loading panel counts too, so the answer is already true in the two seconds before the ad
  // opens.
  return (AdLoadingPanel && AdLoadingPanel->activeSelf()) || engine::Overlays::current().blocking();
}

void YOTAds_Manager::LoadInterstitialAd() {
  if (!adSetting) return;
  const std::string* ids[] = {&adSetting->Interstitial_Id0, &adSetting->Interstitial_Id1,
                              &adSetting->Interstitial_Id2};
  const int k = intersAd_No;
  // Keeps the index within the three-entry array above; intersAd_No is class-wide and can be
  // written elsewhere.
  if (k < 0 || k > 2) return;
  // The first function finds the slots again when the SDK answers; the second lets the slot store
  // ask for a new load. It writes intersAd_No before calling, because the loader takes its slot
  // from there.
  interstitials_.load(k, *ids[k],
                      Finder(engine::Ref<YOTAds_Manager>(this), &YOTAds_Manager::interstitials_),
                      [self = engine::Ref<YOTAds_Manager>(this)](int slot) {
                        if (!self) return;
                        intersAd_No = slot;
                        self->LoadInterstitialAd();
                      });
}

// ---------------------------------------------------------------- secondary network

void YOTAds_Manager::Yot_InterstialAd_ZervCall() {
  // Tests the gate itself, since it can also be called by name and not only from the interstitial
  // path above.
  if (AdGateOpen() && zervadsmanager) zervadsmanager->ShowZervInterstitialAd();
}

void YOTAds_Manager::Yot_BannerAd_ZervCall() {
  if (AdGateOpen() && zervadsmanager) zervadsmanager->ShowZerv_banner();
}

void YOTAds_Manager::Yot_HideBannerAd_ZervCall() {
  // No gate here: a banner shown earlier must still come down after the connection is lost or ads
  // are removed.
  if (zervadsmanager) zervadsmanager->HideZerv_banner();
}

// Rewards do not ask whether ads were removed.
void YOTAds_Manager::Yot_RewardAd_ZervCall() {
  if (FullScreenAllowed() && zervadsmanager) zervadsmanager->ShowZervRewarded();
}

// ---------------------------------------------------------------- banners

BannerViewController* YOTAds_Manager::Slot(int index) {
  // Missing settings give null without a message, as Awake has already warned about them; a wrong
  // index is logged. With two banners, 0 and 1 are accepted and 2 is refused. The pointer leads
  // into the list itself, so it must not be kept across a change of the list's size.
  if (!adSetting) return nullptr;
  if (index < 0 || index >= adSetting->Banner.Length()) {
    engine::Log::Error("YOTAds_Manager: there is no banner slot " + std::to_string(index) +
                       " (the configuration has " + std::to_string(adSetting->Banner.Length()) +
                       ")");
    return nullptr;
  }
  return &adSetting->Banner[index];
}

void YOTAds_Manager::ShowBanner(int index) {
  Request("ShowBanner", index);
  if (BannerViewController* slot = Slot(index)) {
    slot->ShowAd_Banner();
    // Logged once the slot has been asked; it does not tell that the banner is visible.
    AdDebug("Show AdMob Banner !");
  }
}

void YOTAds_Manager::HideBanner(int index) {
  Request("HideBanner", index);
  if (BannerViewController* slot = Slot(index)) slot->HideAd_Banner();
}

void YOTAds_Manager::DestroyBanner(int index) {
  Request("DestroyBanner", index);
  if (BannerViewController* slot = Slot(index)) slot->DestroyAd_banner();
}

void YOTAds_Manager::LoadBanner() {
  if (!adSetting) return;
  // Covers the whole banner list in one call, unlike the three methods above, which work on one
  // slot.
  adSetting->LoadBanners();
  AdDebug("Load AdMob Banner_YOT !");
}

// ---------------------------------------------------------------- rewarded

void YOTAds_Manager::ShowRewardedAd_Admob() {
  Request("ShowRewardedAd_Admob");
  if (!FullScreenAllowed()) {
    engine::Log::Info(kRewardGateText);
    return;
  }
  if (const int k = rewardeds_.ready(); k >= 0) {
    engine::Ref<YOTAds_Manager> self(this);
    // The reward is copied into the queued step, because the reference need not outlive the
    // callback. Payment hangs on this callback alone: opening or closing the ad does not pay.
    rewardeds_.at(k)->Show([self, k](const sdk::ads::Reward& reward) {
      services::OnMainThread([self, k, reward] {
        if (!self) return;
        self->RewardUser();
        AdDebug("Rewarded" + std::to_string(k) + " ad rewarded : " + Amount(reward.Amount));
      });
    });
    return;
  }
  AdLog(Shown::Debug, LogLevel::Error, "Rewarded admob ad is not ready yet.// show zerv ads");
  // Goes through the gate without the removed-ads test, so players who removed ads can still earn
  // rewards from the secondary network.
  Yot_RewardAd_ZervCall();
  for (int k = 2; k >= 0; --k) {
    rewardBasedVideoNo = k;
    LoadRewardedAd();
  }
}

void YOTAds_Manager::LoadRewardedAd() {
  if (!adSetting) return;
  const std::string* ids[] = {&adSetting->RewardedAd_Id0, &adSetting->RewardedAd_Id1,
                              &adSetting->RewardedAd_Id2};
  // Same contract as LoadInterstitialAd: the slot comes from the class-wide number, is copied
  // once, and anything outside 0 to 2 is ignored.
  const int k = rewardBasedVideoNo;
  if (k < 0 || k > 2) return;
  rewardeds_.load(k, *ids[k],
                  Finder(engine::Ref<YOTAds_Manager>(this), &YOTAds_Manager::rewardeds_),
                  [self = engine::Ref<YOTAds_Manager>(this)](int slot) {
                    if (!self) return;
                    rewardBasedVideoNo = slot;
                    self->LoadRewardedAd();
                  });
}

void YOTAds_Manager::ShowRewardedInterstitialAdmob_Ad() {
  Request("ShowRewardedInterstitialAdmob_Ad");
  if (!FullScreenAllowed()) {
    engine::Log::Info(kRewardGateText);
    return;
  }
  if (const int k = rewardedInterstitials_.ready(); k >= 0) {
    engine::Ref<YOTAds_Manager> self(this);
    // The slot number is not captured, as this family's reward message does not name it.
    rewardedInterstitials_.at(k)->Show([self](const sdk::ads::Reward& reward) {
      services::OnMainThread([self, reward] {
        if (!self) return;
        AdDebug("Rewarded interstitial ad rewarded : " + Amount(reward.Amount));
        self->RewardUser();
      });
    });
    return;
  }
  engine::Log::Error("Rewarded interstitial ad is not ready yet.// show zerv ads");
  // The fallback is the secondary network's rewarded video, the same one ShowRewardedAd_Admob
  // uses.
  Yot_RewardAd_ZervCall();
  for (int k = 2; k >= 0; --k) {
    rewardIntersBasedVideoNo = k;
    LoadRewardedInterstitialAdmob_Ad();
  }
}

void YOTAds_Manager::LoadRewardedInterstitialAdmob_Ad() {
  if (!adSetting) return;
  const std::string* ids[] = {&adSetting->RewardedInterstitialAd_Id0,
                              &adSetting->RewardedInterstitialAd_Id1,
                              &adSetting->RewardedInterstitialAd_Id2};
  const int k = rewardIntersBasedVideoNo;
  if (k < 0 || k > 2) return;
  // Works on its own slots and its own number, so loading here leaves the rewarded family's state
  // alone.
  rewardedInterstitials_.load(
      k, *ids[k],
      Finder(engine::Ref<YOTAds_Manager>(this), &YOTAds_Manager::rewardedInterstitials_),
      [self = engine::Ref<YOTAds_Manager>(this)](int slot) {
        if (!self) return;
        rewardIntersBasedVideoNo = slot;
        self->LoadRewardedInterstitialAdmob_Ad();
      });
}

// The purpose was written by the caller just before it asked for the video;
// the amount and type the network reports are not used.
void YOTAds_Manager::RewardUser() {
  engine::Prefs& prefs = engine::Prefs::instance();
  // Decides what the video was worth: VideoForCoins pays 500 coins and tells the listeners,
  // VideoForSkipLevel only tells them, and any other text, including the empty default, does
  // nothing. The stored purpose is not cleared here, so a caller has to write it before each
  // request.
  const std::string purpose = prefs.GetString(store_keys::WatchVideoKey, "");
  // The coins are paid here, whoever listens; the panels that follow a
  // reward (the skip to the next level, the "coins earned" popup) listen.
  if (purpose == store_keys::VideoForCoins) coins::Earn(kRewardCoins);
  if (purpose == store_keys::VideoForCoins || purpose == store_keys::VideoForSkipLevel)
    AdRequests::RewardGranted().Emit(purpose);
}

// ---------------------------------------------------------------- review and sharing

std::string YOTAds_Manager::StoreLink() const {
  // The path begins with a slash, so storeWebAddress is expected without one at its end.
  return storeWebAddress + "/store/apps/details?id=" + engine::Application::identifier();
}

void YOTAds_Manager::Yot_RateUs_Call() {
  Request("Yot_RateUs_Call");
  // The request is recorded even when offline, but the review starts only with a connection.
  // WaitInterstial looks for this exact sequence name.
  if (Internet) StartSequence("StartTheReview", StartTheReview());
}

// The store never tells the game what the player did, and a failed request
// or launch ends the flow silently (the review SDK's own events record it).
engine::Sequence YOTAds_Manager::StartTheReview() {
  using sdk::review::ReviewErrorCode;
  // The editor has no store dialog, so the game's store page is opened instead.
  if (engine::Application::isEditor()) {
    engine::Application::OpenURL(StoreLink());
    co_return;
  }
  // The waits hold plain pointers: the operations live in this frame's locals.
  _reviewManager = std::make_shared<sdk::review::ReviewManager>();
  // The local keeps the operation alive across the wait; the lambda below borrows a plain pointer
  // from it.
  const auto request = _reviewManager->RequestReviewFlow();
  co_await engine::WaitUntil{[r = request.get()] { return r->IsDone(); }};
  if (request->Error() != ReviewErrorCode::NoError) co_return;
  // An interstitial still on the screen (the one before the level) keeps it:
  // the dialog opens once it has closed instead of failing behind it.
  co_await engine::WaitUntil{[this] { return !interstitials_.onScreen(); }};
  const auto launch = _reviewManager->LaunchReviewFlow(request->GetResult());
  // Waiting for the end keeps this sequence running while the dialog is open, and that is what
  // holds back a pending interstitial.
  co_await engine::WaitUntil{[l = launch.get()] { return l->IsDone(); }};
}

void YOTAds_Manager::Yot_ShareGame_Call() {
  StartSequence("ShareGame", ShareGame());
}

// A send intent with the game's name and its store link, started directly
// (no chooser).
engine::Sequence YOTAds_Manager::ShareGame() {
  Request("ShareGame");
  // Together the two parts read as the product name, a line break, the download sentence, another
  // line break and the store link. Both are rebuilt at every share, so values set in the scene are
  // overwritten.
  shareText = engine::Application::productName() + "\n";
  gameLink = kShareLead + StoreLink();
  co_await engine::EndOfFrame();
  if (engine::Application::isEditor()) {
    engine::Application::OpenURL(StoreLink());
    co_return;
  }
  const engine::AndroidJavaClass intentClass("android.content.Intent");
  const engine::AndroidJavaObject intent("android.content.Intent");
  // The action and the extra's key are read from the Intent class's own constants, so the names
  // are not repeated here. The type text/plain lets apps that take plain text answer the intent.
  intent.Call("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
  intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), shareText + gameLink);
  intent.Call("setType", "text/plain");
  const engine::AndroidJavaClass player(engine::AndroidBridge::kPlayerClass);
  // The intent is started from the activity the game is running in, which the player class holds
  // in a static field.
  player.GetStatic<engine::AndroidJavaObject>("currentActivity").Call("startActivity", intent);
}

// ---------------------------------------------------------------- analytics

void YOTAds_Manager::GameStartAnalytics() {
  // This and the calls below pass straight to the analytics component, with no test for connection
  // or removed ads. Without that component the event is dropped silently.
  if (_firebaseAnalytics) _firebaseAnalytics->GameStartAnalytics();
}

void YOTAds_Manager::LevelStartAnalytics(int level) {
  // Level numbers are passed on unchanged, here and in the three calls that follow.
  if (_firebaseAnalytics) _firebaseAnalytics->LevelStart(level);
}

void YOTAds_Manager::LevelCompleteAnalytics(int level) {
  if (_firebaseAnalytics) _firebaseAnalytics->LevelWinAnalytics(level);
}

void YOTAds_Manager::LevelFailAnalytics(int level) {
  if (_firebaseAnalytics) _firebaseAnalytics->LevelFailAnalytics(level);
}

void YOTAds_Manager::BackToHomeAnalytics(int level) {
  if (_firebaseAnalytics) _firebaseAnalytics->BackToHomeAnalytics(level);
}
