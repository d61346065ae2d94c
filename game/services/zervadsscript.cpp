/*
 * Wraps the secondary network behind a few calls that reflect also exposes as operations. Awake
 * copies the placement ids and starts initialisation; loads and interstitial or rewarded shows go
 * through LoadZervAd and ShowZervAd, which do nothing until the network reports itself
 * initialised. Results return through listener objects whose callbacks hop to the main thread,
 * where most only log. The exception is a finished show, which reads the shared isRewarded flag,
 * set by the latest show request, to decide whether the ad manager grants a reward.
 */
#include "game/services/zervadsscript.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/platform/Application.hpp"
#include "game/services/MainThread.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "sdk/ads2/Advertisement.hpp"

using sdk::ads2::Advertisement;

engine::Ref<zervadsscript> zervadsscript::instance;

namespace {

// Runs `fn` on the main thread with the wrapper, if it still exists.
template <class F>
void Later(engine::Ref<zervadsscript> self, F fn) {
  // The reference is tested when the queued work runs, not when the network calls back, because
  // the wrapper can be destroyed between the two. Callers capture strings by value for the same
  // reason: the callback's reference arguments may be gone by then.
  services::OnMainThread([self, fn] {
    if (self) fn(*self);
  });
}

}  // namespace

void zervadsscript::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("GDPRCompliance", GDPRCompliance);
  v.field("AppCategory", AppCategory);
  v.field("_testMode", _testMode);
  v.field("DebugLogs", DebugLogs);
  v.field("_androidGameId", _androidGameId);
  v.field("_androidInterstialAdUnitId", _androidInterstialAdUnitId);
  v.field("_androidRewardAdUnitId", _androidRewardAdUnitId);
  v.field("_androidBannerAdUnitId", _androidBannerAdUnitId);
  v.field("bannerPosition", bannerPosition);
  v.op("InitializeAds", this, &zervadsscript::InitializeAds);
  v.op("ShowZervInterstitialAd", this, &zervadsscript::ShowZervInterstitialAd);
  v.op("ShowZervRewarded", this, &zervadsscript::ShowZervRewarded);
  v.op("ShowZerv_banner", this, &zervadsscript::ShowZerv_banner);
  v.op("HideZerv_banner", this, &zervadsscript::HideZerv_banner);
}

// The queue is prepared first because InitializeAds hands out listeners that post to it. The ids
// are copied before InitializeAds because its loads read the copies, so a later change to an
// _android placement field has no effect on loads or shows. Only the first wrapper becomes
// instance, but a later one still runs the remaining steps.
void zervadsscript::Awake() {
  services::PrepareMainThreadQueue();
  if (!instance) instance = this;
  _adRewardUnitId = _androidRewardAdUnitId;
  Interstial_adUnitId = _androidInterstialAdUnitId;
  _adBannerUnitId = _androidBannerAdUnitId;
  InitializeAds();
  SetGdprMetadata(GDPRCompliance);
  SetFamiliesCompliancePolicy();
}

void zervadsscript::Debug(const std::string& message) const {
  if (DebugLogs) engine::Log::Info(message);
}

// The two loads at the end pass LoadZervAd's check only if the network already reports itself
// initialised, as when this is called again. On a first start they are normally dropped, and the
// completion callback in InitListener issues them instead.
void zervadsscript::InitializeAds() {
  appid_gameId = _androidGameId;
  if (!Advertisement::isInitialized() && Advertisement::isSupported())
    engine::Log::Info(engine::Application::platform() + " supported by Advertisement");
  Advertisement::Initialize(appid_gameId, _testMode, InitListener());
  LoadZervRewardedAd();
  LoadAd();
}

void zervadsscript::SetGdprMetadata(bool hasConsent) {
  sdk::ads2::MetaData gdpr("gdpr");
  gdpr.Set("consent", hasConsent ? "true" : "false");
  Advertisement::SetMetaData(gdpr);
}

// Exactly one setting is sent per category: Childrens gives privacy mode "app", Mix gives privacy
// mode "mixed", and None gives user nonbehavioral "true".
void zervadsscript::SetFamiliesCompliancePolicy() {
  switch (AppCategory) {
    case Families::Childrens:
    case Families::Mix: {
      sdk::ads2::MetaData privacy("privacy");
      privacy.Set("mode", AppCategory == Families::Childrens ? "app" : "mixed");
      Advertisement::SetMetaData(privacy);
      break;
    }
    case Families::None: {
      sdk::ads2::MetaData user("user");
      user.Set("nonbehavioral", "true");
      Advertisement::SetMetaData(user);
      break;
    }
  }
}

void zervadsscript::LoadZervAd(const std::string& placementId) {
  if (Advertisement::isInitialized()) Advertisement::Load(placementId, LoadListener());
}

void zervadsscript::LoadAd() {
  Debug("Loading Ad zerv interstial: " + Interstial_adUnitId);
  LoadZervAd(Interstial_adUnitId);
}

void zervadsscript::LoadZervRewardedAd() {
  Debug("Loading Ad:zerv rewarded " + _adRewardUnitId);
  LoadZervAd(_adRewardUnitId);
}

// Requests the next ad for the same placement right after the show, without waiting for it to
// finish, so a later request can find one loaded.
void zervadsscript::ShowZervAd(const std::string& placement) {
  if (!Advertisement::isInitialized()) return;
  Advertisement::Show(placement, ShowListener());
  LoadZervAd(placement);
}

// The flag is cleared before the show because OnShowComplete judges by it alone and not by the
// placement name; left true from an earlier rewarded show, it would make this interstitial pay
// out.
void zervadsscript::ShowZervInterstitialAd() {
  Debug("Showing Ad: " + Interstial_adUnitId);
  isRewarded = false;
  ShowZervAd(Interstial_adUnitId);
}

void zervadsscript::ShowZervRewarded() {
  isRewarded = true;
  ShowZervAd(_adRewardUnitId);
}

void zervadsscript::ShowZerv_banner() {
  Advertisement::Banner::SetPosition(bannerPosition);
  Advertisement::Banner::Show(_adBannerUnitId);
}

void zervadsscript::HideZerv_banner() {
  Advertisement::Banner::Hide(false);
}

sdk::ads2::InitializationListener zervadsscript::InitListener() {
  engine::Ref<zervadsscript> self(this);
  sdk::ads2::InitializationListener l;
  l.OnInitializationComplete = [self] {
    Later(self, [](zervadsscript& z) {
      z.Debug("Zerv Ads initialization complete.");
      z.LoadAd();
      z.LoadZervRewardedAd();
    });
  };
  l.OnInitializationFailed = [self](sdk::ads2::InitializationError e, const std::string& message) {
    Later(self, [e, message](zervadsscript& z) {
      z.Debug(std::string("Zerv Ads Initialization Failed: ") + sdk::ads2::ErrorName(e) + " - " +
              message);
    });
  };
  return l;
}

sdk::ads2::LoadListener zervadsscript::LoadListener() {
  engine::Ref<zervadsscript> self(this);
  sdk::ads2::LoadListener l;
  l.OnAdLoaded = [self](const std::string& placement) {
    Later(self, [placement](zervadsscript& z) { z.Debug("Zerv Ads Loaded: " + placement); });
  };
  l.OnAdFailedToLoad = [self](const std::string& placement, sdk::ads2::LoadError e,
                              const std::string& message) {
    Later(self, [placement, e, message](zervadsscript& z) {
      z.Debug("Error loading Ad Unit: " + placement + " - " + sdk::ads2::ErrorName(e) + " - " +
              message);
    });
  };
  return l;
}

sdk::ads2::ShowListener zervadsscript::ShowListener() {
  engine::Ref<zervadsscript> self(this);
  sdk::ads2::ShowListener l;
  l.OnShowFailure = [self](const std::string& placement, sdk::ads2::ShowError e,
                           const std::string& message) {
    Later(self, [placement, e, message](zervadsscript& z) {
      z.Debug("Error showing Ad Unit " + placement + ": " + sdk::ads2::ErrorName(e) + " - " +
              message);
    });
  };
  l.OnShowStart = [self](const std::string& placement) {
    Later(self, [placement](zervadsscript& z) { z.Debug(" showing Ad Unit " + placement); });
  };
  l.OnShowClick = [self](const std::string& placement) {
    Later(self, [placement](zervadsscript& z) { z.Debug(" Clicked Ad Unit " + placement); });
  };
  // Skipped or completed, the network's completion state is not consulted.
  l.OnShowComplete = [self](const std::string& placement, sdk::ads2::ShowCompletionState) {
    Later(self, [placement](zervadsscript& z) { z.OnShowComplete(placement); });
  };
  return l;
}

// Runs on the main thread through Later. The manager is tested because the wrapper can outlive it
// or run without one; the reward is then skipped.
void zervadsscript::OnShowComplete(const std::string& placement) {
  Debug(" Zerv Ad Show Completed " + placement);
  if (isRewarded && YOTAds_Manager::YotInstance) YOTAds_Manager::YotInstance->RewardUser();
}
