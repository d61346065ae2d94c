#pragma once
// The app-open ad the ad manager drives: loaded once the primary network is
// initialised, shown when the splash and loading scenes ask the manager
// (Yot_ShowAppOpnAds), loaded again after it closes or fails to show.

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "sdk/ads/FullScreenAd.hpp"

class AppOpenAdController : public engine::Behaviour {
  HOMEDAY_COMPONENT(AppOpenAdController)
 public:
  std::string Appopen_id;
  double TIMEOUT = 4 * 60 * 60;  // seconds a loaded ad stays fresh
  double _expireTime = 0;
  std::shared_ptr<sdk::ads::AppOpenAd> _appOpenAd;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void Load_AppOpnAd();
  void ShowAd_AppOpen();
  void DestroyAd();
  bool IsAdAvailable() const;

 private:
  // The start scene and the loading scene both ask for an app-open ad; a player sees one
  // per start, so once one has been shown the later requests are passed over.
  bool shownThisStart_ = false;
};
