/*
 * Keeps one app-open ad at a time and carries it from request to release. A load's answer is
 * handed to the main thread, where the ad is stored, given an expiry time and wired so that its
 * closing or failing to open starts the next load. A load that itself fails is only logged and
 * leaves nothing held until another load is asked for. Showing goes through the shared helper, and
 * one successful show blocks the later ones for as long as this component lives.
 */
#include "game/services/AppOpenAdController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "game/services/AdText.hpp"
#include "game/services/AppOpenEvents.hpp"
#include "game/services/MainThread.hpp"

void AppOpenAdController::reflect(engine::Visitor& v) {
  v.field("Appopen_id", Appopen_id);
  v.field("TIMEOUT", TIMEOUT);
  v.op("Load_AppOpnAd", this, &AppOpenAdController::Load_AppOpnAd);
  v.op("ShowAd_AppOpen", this, &AppOpenAdController::ShowAd_AppOpen);
  v.op("DestroyAd", this, &AppOpenAdController::DestroyAd);
}

// The queue is prepared before any load can post its answer to it, and the id is trimmed once here
// so that each load sends it without stray blanks.
void AppOpenAdController::Awake() {
  services::PrepareMainThreadQueue();
  Appopen_id = services::Trimmed(Appopen_id);
}

void AppOpenAdController::OnDestroy() {
  if (_appOpenAd) _appOpenAd->Destroy();
}

void AppOpenAdController::Load_AppOpnAd() {
  // The old ad is released before the new one is requested, so nothing can be shown until the
  // answer arrives.
  if (_appOpenAd) DestroyAd();
  engine::Log::Info("Loading app open ad.");
  // The answer may come after this component is gone, so the callbacks carry a Ref and test it on
  // the main thread instead of holding a bare pointer.
  engine::Ref<AppOpenAdController> self(this);
  sdk::ads::AppOpenAd::Load(
      Appopen_id, sdk::ads::AdRequest(),
      [self](std::shared_ptr<sdk::ads::AppOpenAd> ad,
             const std::optional<sdk::ads::AdError>& error) {
        services::OnMainThread([self, ad, error] {
          if (!self) return;
          if (error) {
            engine::Log::Error("App open ad failed to load an ad with error : " +
                               error->ToString());
            return;
          }
          if (!ad) {
            engine::Log::Error(
                "Unexpected error: App open ad load event fired with  null ad and null error.");
            return;
          }
          engine::Log::Info("App open ad loaded with response : " +
                            ad->GetResponseInfo().ToString());
          self->_appOpenAd = ad;
          // With the default TIMEOUT of 14400 s, an ad stored at 100 s on this clock counts as
          // available until 14500 s.
          self->_expireTime = services::AppOpenClock() + self->TIMEOUT;
          services::ListenToAppOpenEvents(*ad, [self] {
            if (self) self->Load_AppOpnAd();
          });
        });
      });
}

// The expiry time plays no part here: the manager shows what it holds, once a start.
void AppOpenAdController::ShowAd_AppOpen() {
  if (shownThisStart_) {
    engine::Log::Info("App open ad already shown at this start.");
    return;
  }
  // Takes the helper's result, so a request that finds no ready ad leaves the flag false and a
  // later one can still succeed.
  shownThisStart_ = services::ShowHeldAppOpenAd(_appOpenAd);
}

void AppOpenAdController::DestroyAd() {
  if (!_appOpenAd) return;
  engine::Log::Info("Destroying app open ad.");
  _appOpenAd->Destroy();
  _appOpenAd.reset();
}

bool AppOpenAdController::IsAdAvailable() const {
  return services::AppOpenAdAvailable(_appOpenAd, _expireTime);
}
