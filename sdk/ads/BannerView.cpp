/*
 * Loads a banner, keeps it on or off the screen and raises its events. The view shares a State
 * with every load on its way and every handler waiting to run; these reach the view only through
 * State's pointer, which is cleared when the view ends. Load results, Show and Hide set the
 * loaded, hidden and visible flags, and sync then brings the overlay into line with visible.
 */
#include "sdk/ads/BannerView.hpp"

#include "engine/render/Overlay.hpp"
#include "sdk/ads/AdsState.hpp"

namespace sdk::ads {

namespace {

// Where a banner of each position sits: (0..1 across, 0..1 up).
engine::Vec2 Anchor(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 1};
    case AdPosition::Bottom:
      return {0.5f, 0};
    case AdPosition::TopLeft:
      return {0, 1};
    case AdPosition::TopRight:
      return {1, 1};
    case AdPosition::BottomLeft:
      return {0, 0};
    case AdPosition::BottomRight:
      return {1, 0};
    case AdPosition::Center:
      return {0.5f, 0.5f};
  }
  // Only a value outside the enum gets here; it is placed like Bottom.
  return {0.5f, 0};
}

}  // namespace

// What a load on its way needs, kept alive by it; `view` is cleared when the
// view is destroyed, so a late result raises nothing.
struct BannerView::State {
  // Not owned. Null means destroyed, and the public calls that change anything return early on it.
  BannerView* view = nullptr;
  bool loaded = false;
  bool visible = false;
  bool hidden = false;  // Hide() asked for it to stay off screen
  ResponseInfo response;
  engine::Overlay picture;  // what the screen shows while it is visible
  std::string sizeText, unit;
  int overlay = 0;  // its overlay while shown

  // Puts the banner's picture on screen or takes it off, as `visible` says.
  void sync() {
    // A nonzero overlay id means the picture is up, so calling this again with visible unchanged
    // does nothing. The response id goes into the text here, which is why the response must be
    // stored before the call.
    engine::Overlays& overlays = engine::Overlays::current();
    if (visible && !overlay) {
      picture.body = sizeText + " - " + unit + " - response " + response.GetResponseId();
      overlay = overlays.Show(picture);
    } else if (!visible && overlay) {
      overlays.Hide(overlay);
      overlay = 0;
    }
  }
};

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position),
      state_(std::make_shared<State>()) {
  // Copying is deleted in the header, so this address stays right for as long as the view lives.
  state_->view = this;
  engine::Overlay& picture = state_->picture;
  picture.banner = true;
  picture.title = "Test banner ad - primary network";
  state_->unit = adUnitId_;
  state_->sizeText = (size_.Adaptive ? "adaptive " : "") + std::to_string(size_.Width) + " x " +
                     std::to_string(size_.Height);
  picture.color = {0.09f, 0.2f, 0.38f, 0.92f};
  picture.size = {static_cast<float>(size_.Width), static_cast<float>(size_.Height)};
  picture.anchor = Anchor(position_);
  EmitAd("call", "createBanner", AdKind::Banner, adUnitId_,
         {{"width", size_.Width},
          {"height", size_.Height},
          {"adaptive", size_.Adaptive},
          {"position", static_cast<int>(position_)}});
}

BannerView::~BannerView() {
  // Pending callbacks may keep State alive after the view, so the pointer has to be cleared and
  // the overlay taken down here.
  state_->view = nullptr;
  state_->visible = false;
  state_->sync();
}

void BannerView::LoadAd(const AdRequest& request) {
  if (!state_->view) return;
  auto& ads = AdsState::current();
  // The callback holds the shared State and not this, so the view may be destroyed while the load
  // is on its way.
  ads.startLoad(
      AdKind::Banner, adUnitId_, request,
      [&ads, state = state_](const std::optional<AdError>& error, const ResponseInfo& response) {
        BannerView* view = state->view;
        if (!view) return;
        if (error) {
          // The view is looked up again when the handler runs, since it may have been destroyed
          // between the raise and the delivery.
          ads.raise([state, e = *error] {
            if (state->view) state->view->OnBannerAdLoadFailed.raise(e);
          });
          return;
        }
        state->loaded = true;
        state->response = response;
        // A Hide() made before or during the load still holds: the ad counts as loaded but stays
        // off screen.
        state->visible = !state->hidden;
        state->sync();
        ads.raise([state] {
          if (state->view) state->view->OnBannerAdLoaded.raise();
        });
        // An ad that arrives hidden records no impression and no paid value here.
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
  // Before a load has filled this stays false, but clearing hidden lets the coming ad appear by
  // itself.
  state_->visible = state_->loaded;
  state_->sync();
  EmitAd("call", "showBanner", AdKind::Banner, adUnitId_, {{"visible", state_->visible}});
}

void BannerView::Hide() {
  if (!state_->view) return;
  // Remembered apart from visible, so that an ad filling later does not bring the banner back.
  state_->hidden = true;
  state_->visible = false;
  state_->sync();
  EmitAd("call", "hideBanner", AdKind::Banner, adUnitId_);
}

void BannerView::Destroy() {
  if (!state_->view) return;
  // From here on LoadAd, Show, Hide and a second Destroy do nothing, and waiting handlers find no
  // view to raise on.
  state_->view = nullptr;
  state_->visible = false;
  state_->sync();
  EmitAd("call", "destroyBanner", AdKind::Banner, adUnitId_);
}

ResponseInfo BannerView::GetResponseInfo() const {
  // Stays readable after Destroy, as State keeps the last filled response; before the first fill
  // it is empty.
  return state_->response;
}

bool BannerView::IsVisible() const {
  return state_->visible;
}

bool BannerView::IsLoaded() const {
  return state_->loaded;
}

}  // namespace sdk::ads
