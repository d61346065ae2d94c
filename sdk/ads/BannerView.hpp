#pragma once
// A banner of the primary network: a view for an ad unit, size and screen
// position. LoadAd requests an ad; when it fills the view raises loaded and
// is on screen (unless hidden before), recording an impression and a paid
// event; a failed load raises the error. Show and Hide only change whether it
// is on screen. After Destroy (or when the view goes away) nothing more is
// raised, even for a load still on its way.
//
// Banners are not full-screen: while on screen a banner is drawn as a
// non-blocking overlay in its slot (its size at its position) that the
// pointer passes by; IsVisible() and the "ad" events tell where it stands.

#include <memory>
#include <string>

#include "sdk/ads/AdTypes.hpp"
#include "sdk/core/Event.hpp"

namespace sdk::ads {

class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  Event<> OnBannerAdLoaded;
  Event<AdError> OnBannerAdLoadFailed;
  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  ResponseInfo GetResponseInfo() const;

  bool IsVisible() const;
  bool IsLoaded() const;
  const AdSize& size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  struct State;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  std::shared_ptr<State> state_;
};

}  // namespace sdk::ads
