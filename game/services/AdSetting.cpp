/*
 * Holds the ad configuration and prepares it for use. ValidateIDs cleans the ids in place,
 * LoadBanners resets the banner slots and starts the cached ones, and canShowAds mirrors a stored
 * preference that OnEnable reads and EnableInterstitialNow writes.
 */
#include "game/services/AdSetting.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/services/AdText.hpp"

void AdSetting::reflect(engine::Visitor& v) {
  v.field("AdmobApp_Id", AdmobApp_Id);
  v.field("Interstitial_Id0", Interstitial_Id0);
  v.field("Interstitial_Id1", Interstitial_Id1);
  v.field("Interstitial_Id2", Interstitial_Id2);
  v.field("RewardedAd_Id0", RewardedAd_Id0);
  v.field("RewardedAd_Id1", RewardedAd_Id1);
  v.field("RewardedAd_Id2", RewardedAd_Id2);
  v.field("RewardedInterstitialAd_Id0", RewardedInterstitialAd_Id0);
  v.field("RewardedInterstitialAd_Id1", RewardedInterstitialAd_Id1);
  v.field("RewardedInterstitialAd_Id2", RewardedInterstitialAd_Id2);
  v.field("CacheAllBanners", CacheAllBanners);
  v.field("Banner", Banner);
  v.field("canShowAds", canShowAds);
  v.op("ValidateIDs", this, &AdSetting::ValidateIDs);
  v.op("LoadBanners", this, &AdSetting::LoadBanners);
  v.op("EnableInterstitialNow", this, &AdSetting::EnableInterstitialNow);
}

void AdSetting::OnEnable() {
  // The default of 0 keeps canShowAds false until EnableInterstitialNow has stored a 1.
  canShowAds = engine::Prefs::instance().GetInt(store_keys::ShowAdsNow, 0) == 1;
}

void AdSetting::ValidateIDs() {
  // The list holds pointers so that the members themselves are rewritten. Banner ids are not in
  // it; each slot trims its own when it loads.
  for (std::string* id :
       {&AdmobApp_Id, &Interstitial_Id0, &Interstitial_Id1, &Interstitial_Id2, &RewardedAd_Id0,
        &RewardedAd_Id1, &RewardedAd_Id2, &RewardedInterstitialAd_Id0, &RewardedInterstitialAd_Id1,
        &RewardedInterstitialAd_Id2})
    *id = services::Trimmed(*id);
}

void AdSetting::LoadBanners() {
  for (BannerViewController& slot : Banner) {
    slot.CacheBanner = CacheAllBanners;
    // isRequested has to be cleared before the load below, because LoadAd_Banner returns at once
    // while it is set.
    slot.isLoaded = slot.isPresented = slot.isRequested = false;
    // A cached banner is hidden again as soon as its first load completes, then waits for
    // ShowAd_Banner.
    slot.hideFirstTime = CacheAllBanners;
    if (slot.CacheBanner) {
      slot.LoadAd_Banner();
      services::AdDebug("admob banner is loaded_1");
    }
  }
}

// From the first online start on, full-screen ads stay enabled for good.
void AdSetting::EnableInterstitialNow() {
  engine::Prefs::instance().SetInt(store_keys::ShowAdsNow, 1);
  canShowAds = true;
}
