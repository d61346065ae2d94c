/*
 * Loads, shows and closes the full-screen ad kinds, which share one path and differ in texts,
 * default length and reward. A filled load creates the ad object and hands it to the game. show
 * then goes through the dispatcher to open, which presents the content and raises the opening
 * events, and closed grants the reward and raises the last one. Each ad can be shown once, and
 * lambdas holding a shared pointer keep it alive until its callbacks have run.
 */
#include "sdk/ads/FullScreenAd.hpp"

#include "engine/core/Log.hpp"
#include "sdk/ads/AdsState.hpp"
#include "sdk/core/FullScreen.hpp"

namespace sdk::ads {

namespace {

// Used when the profile sets no durationSeconds for the kind. For a rewarding kind this is also
// the time to watch before the reward is due.
double DefaultSeconds(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return 15;
    case AdKind::RewardedInterstitial:
      return 10;
    default:
      return 5;
  }
}

const char* Title(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return "Rewarded video ad";
    case AdKind::RewardedInterstitial:
      return "Rewarded interstitial ad";
    case AdKind::AppOpen:
      return "App open ad";
    default:
      return "Interstitial ad";
  }
}

bool Rewarding(AdKind kind) {
  return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

// What a person trying the game sees in place of the network's creative:
// which network and format this stands for, and how it ends.
FullScreenContent Content(AdKind kind, const std::string& adUnitId, const ResponseInfo& response,
                          double duration) {
  FullScreenContent c;
  c.title = Title(kind);
  c.body = "Test ad of the primary ad network\nUnit " + adUnitId + ", response " +
           response.GetResponseId() + "\n" +
           (Rewarding(kind) ? "Watch it to the end to earn the reward."
                            : "Close it to go back to the game.");
  c.seconds = duration;
  c.buttons = {{"Close", true}, {"Learn more", false}};
  c.color = {0.09f, 0.2f, 0.38f, 1};
  // Closing is held back for the whole duration, with the countdown telling when the reward is
  // earned; other kinds keep the content's default for closing.
  if (Rewarding(kind)) {
    c.closeAfter = duration;
    c.countdownLabel = "Reward in";
  }
  return c;
}

}  // namespace

// The one load path behind the four Load functions below. The handler gets either an ad and no
// error, or a null ad and the error.
template <class Ad>
void FullScreenAd::load(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                        LoadHandler<Ad> onLoaded) {
  auto& state = AdsState::current();
  state.startLoad(kind, adUnitId, request,
                  [&state, adUnitId, onLoaded](const std::optional<AdError>& error,
                                               const ResponseInfo& response) {
                    std::shared_ptr<Ad> ad;
                    // The ad must be owned by a shared_ptr, because show, open and raise call
                    // shared_from_this, which throws without one.
                    if (!error) ad = std::make_shared<Ad>(adUnitId, response);
                    // ad and error are captured by value, as the handler may run after this
                    // callback has returned.
                    state.raise([ad, error, onLoaded] { onLoaded(ad, error); });
                  });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          LoadHandler<InterstitialAd> onLoaded) {
  load<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(onLoaded));
}
void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request,
                      LoadHandler<RewardedAd> onLoaded) {
  load<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(onLoaded));
}
void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                  LoadHandler<RewardedInterstitialAd> onLoaded) {
  load<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, request,
                               std::move(onLoaded));
}
void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request,
                     LoadHandler<AppOpenAd> onLoaded) {
  load<AppOpenAd>(AdKind::AppOpen, adUnitId, request, std::move(onLoaded));
}

FullScreenAd::FullScreenAd(AdKind kind, std::string adUnitId, ResponseInfo response)
    : kind_(kind), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}

void FullScreenAd::Destroy() {
  if (destroyed_) return;
  // Set for good. Handlers already queued test it when they run, so destroying an ad silences them
  // too.
  destroyed_ = true;
  EmitAd("call", "destroy", kind_, adUnitId_);
}

void FullScreenAd::show(RewardHandler onReward) {
  EmitAd("call", "show", kind_, adUnitId_);
  // Asked before shown_ is set, and the answer is captured. A second show in the same frame
  // therefore finds the ad used, while the first goes on to open.
  const bool reused = !CanShowAd();
  // Set even if the showing fails later, so a failed ad is not offered again; a new one has to be
  // loaded.
  shown_ = true;
  // Decided at the next dispatch point, like everything the network does.
  Dispatcher::current().after(1, [self = shared_from_this(), reused, onReward] {
    if (reused)
      return self->fail({kAdReused, "com.homeday.ads",
                         self->destroyed_ ? "The ad was destroyed." : "The ad was already shown."});
    self->open(onReward);
  });
}

void FullScreenAd::open(RewardHandler onReward) {
  bool showFail = false;
  double duration = DefaultSeconds(kind_);
  AdValue paid{1000, "USD"};
  // All settings are read before anything is presented, so a malformed one ends in a plain show
  // failure with no opened, impression or paid event.
  try {
    showFail = Flag(AdKey(kind_, "showFail"), false);
    duration = Seconds(AdKey(kind_, "durationSeconds"), duration);
    paid = {Count(AdKey(kind_, "paidMicros"), 1000), Text("ads.currency", "USD")};
  } catch (const engine::ProfileError& e) {
    return fail({kShowFailed, "com.homeday.ads", e.what()});
  }
  if (showFail) return fail({kShowFailed, "com.homeday.ads", "The ad failed to show."});
  // Both callbacks hold this pointer, so the ad lives until it is closed even if the game drops
  // its own reference.
  auto self = shared_from_this();
  const bool presented = FullScreen::current().present(
      Content(kind_, adUnitId_, response_, duration),
      [self](const std::string&) {
        EmitAd("event", "clicked", self->kind_, self->adUnitId_);
        self->raise([](FullScreenAd& ad) { ad.OnAdClicked.raise(); });
      },
      [self, duration, onReward](const FullScreenClosed& c) {
        // The duration read at opening is passed along, so a profile change during the ad does not
        // move the point at which the reward is earned.
        self->closed(c.seconds, duration, onReward);
      });
  // present() refuses while another ad is up. The failure is raised in place of the opening
  // events, and shown_ stays set.
  if (!presented)
    return fail({kShowFailed, "com.homeday.ads", "Another full-screen ad is already showing."});
  // The stream event is emitted at once, while the matching handler goes through raise and may run
  // later on another thread. The same pairing follows for impression and paid.
  EmitAd("event", "opened", kind_, adUnitId_);
  raise([](FullScreenAd& ad) { ad.OnAdFullScreenContentOpened.raise(); });
  EmitAd("event", "impression", kind_, adUnitId_);
  raise([](FullScreenAd& ad) { ad.OnAdImpressionRecorded.raise(); });
  EmitAd("event", "paid", kind_, adUnitId_,
         {{"micros", paid.Value}, {"currency", paid.CurrencyCode}});
  raise([paid](FullScreenAd& ad) { ad.OnAdPaid.raise(paid); });
}

void FullScreenAd::closed(double seconds, double duration, const RewardHandler& onReward) {
  // A rewarded ad closed before its end (a windowed player pressing Close)
  // earns nothing.
  if (onReward && seconds >= duration) {
    // Stays in force if reading the profile throws: the assignment below happens only once both
    // values have been read, so type and amount never mix.
    Reward reward{"coins", 1};
    try {
      reward = {Text(AdKey(kind_, "rewardType"), "coins"), Amount(AdKey(kind_, "rewardAmount"), 1)};
    } catch (const engine::ProfileError& e) {
      engine::Log::Error(std::string("sdk ads: ") + e.what() + "; the default reward is granted");
    }
    EmitAd("event", "reward", kind_, adUnitId_, {{"type", reward.Type}, {"amount", reward.Amount}});
    // This handler belongs to the show call and not to the ad's events, so it bypasses raise and
    // needs its own test of destroyed_, made at closing time.
    if (!destroyed_) AdsState::current().raise([onReward, reward] { onReward(reward); });
  }
  EmitAd("event", "closed", kind_, adUnitId_, {{"seconds", seconds}});
  // Raised after the reward was handed over, whether or not one was earned.
  raise([](FullScreenAd& ad) { ad.OnAdFullScreenContentClosed.raise(); });
}

// Every show failure ends here: a reused ad, a malformed setting, a failure asked for by the
// profile, or a screen already taken.
void FullScreenAd::fail(AdError error) {
  EmitAd("event", "showFailed", kind_, adUnitId_,
         {{"code", error.code}, {"message", error.message}});
  raise([error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.raise(error); });
}

// Takes a function and not an event, so one check serves events with and without arguments. self
// keeps the ad alive until delivery.
void FullScreenAd::raise(std::function<void(FullScreenAd&)> fire) {
  AdsState::current().raise([self = shared_from_this(), fire] {
    // Tested at delivery and not when queued, so a Destroy() in between still stops the handler.
    if (!self->destroyed_) fire(*self);
  });
}

}  // namespace sdk::ads
