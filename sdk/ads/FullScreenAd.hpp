#pragma once
// The primary network's full-screen ads. Each kind is loaded for an ad unit
// with a request; the load handler receives the ad or an error. A loaded ad
// can be shown once: it comes up as a full-screen overlay ("Close" and
// "Learn more" buttons), raises opened, impression and paid, and closed when
// it goes away. Rewarded kinds grant their reward before closed, when the ad
// stayed up for its whole duration. Showing it again, or after Destroy, fails
// to open with kAdReused.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/AdTypes.hpp"
#include "sdk/core/Event.hpp"

namespace sdk::ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;

  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<AdError> OnAdFullScreenContentFailed;

  // Loaded, not yet shown and not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  // No more events are raised for a destroyed ad.
  void Destroy();
  const ResponseInfo& GetResponseInfo() const { return response_; }
  AdKind kind() const { return kind_; }
  const std::string& adUnitId() const { return adUnitId_; }

 protected:
  FullScreenAd(AdKind kind, std::string adUnitId, ResponseInfo response);
  using RewardHandler = std::function<void(const Reward&)>;
  void show(RewardHandler onReward);

  template <class Ad>
  using LoadHandler = std::function<void(std::shared_ptr<Ad>, const std::optional<AdError>&)>;
  template <class Ad>
  static void load(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                   LoadHandler<Ad> onLoaded);

 private:
  void open(RewardHandler onReward);
  void fail(AdError error);
  void closed(double seconds, double duration, const RewardHandler& onReward);
  // Hands `fire` over unless the ad was destroyed by then.
  void raise(std::function<void(FullScreenAd&)> fire);

  AdKind kind_;
  std::string adUnitId_;
  ResponseInfo response_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAd final : public FullScreenAd {
 public:
  static void Load(const std::string& adUnitId, const AdRequest& request,
                   LoadHandler<InterstitialAd> onLoaded);
  void Show() { show(nullptr); }
  InterstitialAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::Interstitial, std::move(adUnitId), std::move(response)) {}
};

class RewardedAd final : public FullScreenAd {
 public:
  static void Load(const std::string& adUnitId, const AdRequest& request,
                   LoadHandler<RewardedAd> onLoaded);
  void Show(RewardHandler onReward) { show(std::move(onReward)); }
  RewardedAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::Rewarded, std::move(adUnitId), std::move(response)) {}
};

class RewardedInterstitialAd final : public FullScreenAd {
 public:
  static void Load(const std::string& adUnitId, const AdRequest& request,
                   LoadHandler<RewardedInterstitialAd> onLoaded);
  void Show(RewardHandler onReward) { show(std::move(onReward)); }
  RewardedInterstitialAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::RewardedInterstitial, std::move(adUnitId), std::move(response)) {}
};

class AppOpenAd final : public FullScreenAd {
 public:
  static void Load(const std::string& adUnitId, const AdRequest& request,
                   LoadHandler<AppOpenAd> onLoaded);
  void Show() { show(nullptr); }
  AppOpenAd(std::string adUnitId, ResponseInfo response)
      : FullScreenAd(AdKind::AppOpen, std::move(adUnitId), std::move(response)) {}
};

}  // namespace sdk::ads
