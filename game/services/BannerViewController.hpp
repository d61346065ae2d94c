#pragma once
// One banner slot of the primary ad network: its unit id, size and screen
// position, the network's banner view and the flags that tell where the slot
// stands (idle, requested, visible, hidden while cached). The game reaches a
// slot by its index in AdSetting.Banner through the ad manager.
//
// A plain record, edited in the ad configuration's Banner list. The list is
// filled when the scene loads and not resized afterwards: a live view's event
// handlers belong to their slot (they run only while the slot's view lives).

#include <memory>
#include <string>

#include "engine/core/Reflect.hpp"
#include "sdk/ads/AdTypes.hpp"
#include "sdk/ads/BannerView.hpp"

class BannerViewController {
 public:
  enum class BannerSize : int {
    BANNER_320X50 = 0,
    MEDIUM_RECTANGLE_300X250 = 1,
    ADAPTIVE_BANNER = 2
  };

  BannerViewController() = default;
  BannerViewController(const BannerViewController&) = delete;
  BannerViewController& operator=(const BannerViewController&) = delete;
  BannerViewController(BannerViewController&&) = default;
  BannerViewController& operator=(BannerViewController&&) = default;

  // Scene-set.
  std::string bannerName = "Small_banner";
  std::string Banner_ID;
  BannerSize SelectBannerType = BannerSize::BANNER_320X50;
  sdk::ads::AdPosition BannerPosition = sdk::ads::AdPosition::Top;

  // Run-time state.
  std::string adUnitId;
  std::shared_ptr<sdk::ads::BannerView> _bannerView;  // owned by the slot alone
  sdk::ads::AdSize adSize;
  bool isLoaded = false;
  bool CacheBanner = false;
  bool isPresented = false;
  bool isRequested = false;
  bool hideFirstTime = true;

  void reflect(engine::Visitor& v);

  void LoadAd_Banner();
  void ShowAd_Banner();
  void HideAd_Banner();
  void DestroyAd_banner();
  void ListenToAdEvents();

 private:
  void OnLoaded();
};
