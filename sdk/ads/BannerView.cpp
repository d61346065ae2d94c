#include "sdk/ads/BannerView.hpp"

#include "sdk/ads/AdsState.hpp"

namespace sdk::ads {

// What a load on its way needs, kept alive by it; `view` is cleared when the
// view is destroyed, so a late result raises nothing.
struct BannerView::State {
  BannerView* view = nullptr;
  bool loaded = false;
  bool visible = false;
  bool hidden = false;  // Hide() asked for it to stay off screen
  ResponseInfo response;
};

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position),
      state_(std::make_shared<State>()) {
  state_->view = this;
  EmitAd("call", "createBanner", AdKind::Banner, adUnitId_,
         {{"width", size_.Width},
          {"height", size_.Height},
          {"adaptive", size_.Adaptive},
          {"position", static_cast<int>(position_)}});
}

BannerView::~BannerView() {
  state_->view = nullptr;
}

void BannerView::LoadAd(const AdRequest& request) {
  if (!state_->view) return;
  auto& ads = AdsState::current();
  ads.startLoad(
      AdKind::Banner, adUnitId_, request,
      [&ads, state = state_](const std::optional<AdError>& error, const ResponseInfo& response) {
        BannerView* view = state->view;
        if (!view) return;
        if (error) {
          ads.raise([state, e = *error] {
            if (state->view) state->view->OnBannerAdLoadFailed.raise(e);
          });
          return;
        }
        state->loaded = true;
        state->response = response;
        state->visible = !state->hidden;
        ads.raise([state] {
          if (state->view) state->view->OnBannerAdLoaded.raise();
        });
        if (!state->visible) return;
        const AdValue paid{Count(AdKey(AdKind::Banner, "paidMicros"), 1000),
                           Text("ads.currency", "USD")};
        EmitAd("event", "impression", AdKind::Banner, view->adUnitId_);
        EmitAd("event", "paid", AdKind::Banner, view->adUnitId_,
               {{"micros", paid.Value}, {"currency", paid.CurrencyCode}});
        ads.raise([state, paid] {
          if (!state->view) return;
          state->view->OnAdImpressionRecorded.raise();
          state->view->OnAdPaid.raise(paid);
        });
      });
}

void BannerView::Show() {
  if (!state_->view) return;
  state_->hidden = false;
  state_->visible = state_->loaded;
  EmitAd("call", "showBanner", AdKind::Banner, adUnitId_, {{"visible", state_->visible}});
}

void BannerView::Hide() {
  if (!state_->view) return;
  state_->hidden = true;
  state_->visible = false;
  EmitAd("call", "hideBanner", AdKind::Banner, adUnitId_);
}

void BannerView::Destroy() {
  if (!state_->view) return;
  state_->view = nullptr;
  state_->visible = false;
  EmitAd("call", "destroyBanner", AdKind::Banner, adUnitId_);
}

ResponseInfo BannerView::GetResponseInfo() const {
  return state_->response;
}

bool BannerView::IsVisible() const {
  return state_->visible;
}

bool BannerView::IsLoaded() const {
  return state_->loaded;
}

}  // namespace sdk::ads
