/*
 * Shows an app-open ad whenever the app comes to the foreground with a fresh one held. Awake
 * subscribes to app state changes and OnDestroy ends that subscription; both state changes and
 * load results are passed to the main thread before they touch the component. A loaded ad gets an
 * expiry time and event handlers that request its successor after it closes or fails to open.
 */
#include "game/services/AppOpenAds.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "game/services/AppOpenEvents.hpp"
#include "game/services/MainThread.hpp"

engine::Ref<AppOpenAds> AppOpenAds::Instance_opnad;

void AppOpenAds::reflect(engine::Visitor& v) {
  v.classField("Instance_opnad", Instance_opnad);
  v.field("Appopen_id", Appopen_id);
  v.field("TIMEOUT", TIMEOUT);
  v.op("LoadAppOpenAd", this, &AppOpenAds::LoadAppOpenAd);
  v.op("ShowAppOpenAd", this, &AppOpenAds::ShowAppOpenAd);
}

void AppOpenAds::Awake() {
  services::PrepareMainThreadQueue();
  // The first live instance keeps the class-wide reference; a later one leaves it alone but still
  // subscribes and works with its own ad.
  if (!Instance_opnad) Instance_opnad = this;
  engine::Ref<AppOpenAds> self(this);
  subscription_ = sdk::ads::AppStateEventNotifier::Subscribe([self](sdk::ads::AppState state) {
    services::OnMainThread([self, state] {
      // A state change may still be queued when the component is destroyed, so the reference is
      // tested when the task runs, not when it is posted.
      if (self) self->OnAppStateChanged(state);
    });
  });
}

void AppOpenAds::OnDestroy() {
  sdk::ads::AppStateEventNotifier::Unsubscribe(subscription_);
  if (_appOpenAd) _appOpenAd->Destroy();
}

// The unit id is used as configured (not trimmed).
void AppOpenAds::LoadAppOpenAd() {
  // The old ad is released before the request, so until a load succeeds there is none to show.
  if (_appOpenAd) {
    _appOpenAd->Destroy();
    _appOpenAd.reset();
  }
  engine::Log::Info("Loading the app open ad.");
  engine::Ref<AppOpenAds> self(this);
  sdk::ads::AppOpenAd::Load(
      Appopen_id, sdk::ads::AdRequest(),
      [self](std::shared_ptr<sdk::ads::AppOpenAd> ad,
             const std::optional<sdk::ads::AdError>& error) {
        services::OnMainThread([self, ad, error] {
          if (!self) return;
          // A missing ad counts as a failure even without an error; the message then ends with no
          // error text.
          if (!ad || error) {
            engine::Log::Error("app open ad failed to load an ad with error : " +
                               (error ? error->ToString() : std::string()));
            return;
          }
          engine::Log::Info("App open ad loaded with response : " +
                            ad->GetResponseInfo().ToString());
          self->_appOpenAd = ad;
          self->_expireTime = services::AppOpenClock() + self->TIMEOUT;
          services::ListenToAppOpenEvents(*ad, [self] {
            if (self) self->LoadAppOpenAd();
          });
        });
      });
}

void AppOpenAds::ShowAppOpenAd() {
  services::ShowHeldAppOpenAd(_appOpenAd);
}

bool AppOpenAds::IsAdAvailable() const {
  return services::AppOpenAdAvailable(_appOpenAd, _expireTime);
}

void AppOpenAds::OnAppStateChanged(sdk::ads::AppState state) {
  engine::Log::Info(std::string("App State changed to : ") + sdk::ads::AppStateName(state));
  // Availability is checked first, so a return without a fresh ad passes quietly, whereas
  // ShowAppOpenAd alone ignores expiry and logs an error when it has nothing to show.
  if (state == sdk::ads::AppState::Foreground && IsAdAvailable()) ShowAppOpenAd();
}
