#pragma once
// A self-contained app-open ad: it listens to the app going to the background
// and coming back, and shows its ad each time the app returns while the ad is
// fresh. It loads again after its ad closes or fails to show; the first load
// is asked for from outside (a control or another component of the scene).

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "sdk/ads/AppStateEventNotifier.hpp"
#include "sdk/ads/FullScreenAd.hpp"

class AppOpenAds : public engine::Behaviour {
  HOMEDAY_COMPONENT(AppOpenAds)
 public:
  std::string Appopen_id;
  std::shared_ptr<sdk::ads::AppOpenAd> _appOpenAd;
  double TIMEOUT = 4 * 60 * 60;  // seconds a loaded ad stays fresh
  double _expireTime = 0;
  static engine::Ref<AppOpenAds> Instance_opnad;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void LoadAppOpenAd();
  void ShowAppOpenAd();
  bool IsAdAvailable() const;
  void OnAppStateChanged(sdk::ads::AppState state);

 private:
  int subscription_ = 0;
};
