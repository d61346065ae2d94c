#include "game/services/BannerViewController.hpp"

#include "engine/store/Prefs.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/services/AdText.hpp"
#include "game/services/MainThread.hpp"

using engine::LogLevel;
using services::AdDebug;

namespace {

// The keyword every request of the game carries.
constexpr const char* kKeyword = "zerv-admob-sample";

bool AdsRemoved() {
  return engine::Prefs::instance().GetInt(store_keys::RemoveAds) != 0;
}

}  // namespace

void BannerViewController::reflect(engine::Visitor& v) {
  v.field("bannerName", bannerName);
  v.field("Banner_ID", Banner_ID);
  v.field("SelectBannerType", SelectBannerType);
  v.field("BannerPosition", BannerPosition);
}

void BannerViewController::LoadAd_Banner() {
  if (isRequested) return;  // one request per slot until it is destroyed
  isLoaded = false;
  isRequested = true;
  adUnitId = services::Trimmed(Banner_ID);
  AdDebug("Requesting " + bannerName);
  if (adUnitId.empty()) return;

  using sdk::ads::AdSize;
  switch (SelectBannerType) {
    case BannerSize::ADAPTIVE_BANNER:
      adSize =
          AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
      break;
    case BannerSize::MEDIUM_RECTANGLE_300X250:
      adSize = AdSize::MediumRectangle;
      break;
    default:
      adSize = AdSize::Banner;
      break;
  }
  _bannerView = std::make_shared<sdk::ads::BannerView>(adUnitId, adSize, BannerPosition);

  sdk::ads::AdRequest request;
  request.AddKeyword(kKeyword);
  AdDebug("Loading banner ad.");
  _bannerView->LoadAd(request);
  ListenToAdEvents();
}

void BannerViewController::ShowAd_Banner() {
  if (AdsRemoved()) return;
  if (!isLoaded) {
    LoadAd_Banner();  // on screen once the load completes
    return;
  }
  if (isPresented) return;
  isPresented = true;
  _bannerView->Show();
  AdDebug("Showing " + bannerName);
}

void BannerViewController::HideAd_Banner() {
  if (_bannerView && isPresented) {
    isPresented = false;
    _bannerView->Hide();
    AdDebug("Hiding " + bannerName);
  }
  if (!CacheBanner) DestroyAd_banner();
}

void BannerViewController::DestroyAd_banner() {
  if (!_bannerView) return;
  isLoaded = isPresented = isRequested = false;
  _bannerView->Destroy();
  _bannerView.reset();
  AdDebug("Destroyed " + bannerName);
}

// A destroyed view raises nothing more. Until the ad manager's set-up asks
// for main-thread events the network raises them on its worker, so the
// loaded handler hops to the main thread and runs only if the view it came
// from still lives (the slot alone owns it, so then the slot lives too).
void BannerViewController::ListenToAdEvents() {
  sdk::ads::BannerView& view = *_bannerView;
  std::weak_ptr<sdk::ads::BannerView> from = _bannerView;
  view.OnBannerAdLoaded.add([this, from] {
    services::OnMainThread([this, from] {
      if (const auto live = from.lock(); live && live == _bannerView) OnLoaded();
    });
  });
  view.OnBannerAdLoadFailed.add([](const sdk::ads::AdError& error) {
    services::AdLog(services::Shown::Debug, LogLevel::Error,
                    "Banner view failed to load an ad with error : " + error.ToString());
  });
  view.OnAdPaid.add([](const sdk::ads::AdValue& value) {
    AdDebug(services::PaidText("Banner view paid {0} {1}.", value.Value, value.CurrencyCode));
  });
  view.OnAdImpressionRecorded.add([] { AdDebug("Banner view recorded an impression."); });
  view.OnAdClicked.add([] { AdDebug("Banner view was clicked."); });
  view.OnAdFullScreenContentOpened.add([] { AdDebug("Banner view full screen content opened."); });
  view.OnAdFullScreenContentClosed.add([] { AdDebug("Banner view full screen content closed."); });
}

// The first load of a view counts as the view being on screen; later loads
// (the network refreshing the banner) only log.
void BannerViewController::OnLoaded() {
  engine::Log::Info("Banner view loaded an ad with response : " +
                    _bannerView->GetResponseInfo().ToString());
  if (isLoaded) return;
  isLoaded = true;
  isPresented = true;
  if (CacheBanner && hideFirstTime) {
    hideFirstTime = false;
    HideAd_Banner();
  }
}
