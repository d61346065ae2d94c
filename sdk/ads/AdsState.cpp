/*
 * Carries a load request from the call to its outcome and records both on the event stream.
 * startLoad waits out the latency, has decide choose between an error and a fill, and passes the
 * result to the ad kind's own callback. That callback uses raise to reach the game's handlers on
 * the thread asked for.
 */
#include "sdk/ads/AdsState.hpp"

#include "engine/core/EventStream.hpp"
#include "engine/platform/DeviceProfile.hpp"

namespace sdk::ads {

std::string AdKey(AdKind kind, const char* setting) {
  return std::string("ads.") + AdKindName(kind) + "." + setting;
}

void EmitAd(const char* what, const std::string& name, AdKind kind, const std::string& adUnitId,
            nlohmann::json extra) {
  nlohmann::json fields = {{what, name}, {"network", "primary"}, {"kind", AdKindName(kind)}};
  if (!adUnitId.empty()) fields["unit"] = adUnitId;
  // Merged last, so a field in extra replaces one of the same name set above.
  fields.update(extra);
  engine::EventStream::Emit("ad", fields);
}

void AdsState::raise(std::function<void()> handler) const {
  Dispatcher::current().deliver(delivery(), std::move(handler));
}

void AdsState::startLoad(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                         LoadDecided onDecided) {
  EmitAd("call", "load", kind, adUnitId, {{"keywords", request.Keywords()}});
  // The outcome is decided when the wait is over, so the network and fill settings of that moment
  // count, not those at the call.
  Dispatcher::current().after(
      LatencyFrames(AdKey(kind, "latencyFrames"), 30), [this, kind, adUnitId, onDecided] {
        std::optional<AdError> error;
        try {
          error = decide(kind, adUnitId);
        } catch (const engine::ProfileError& e) {
          // A malformed profile value becomes an ordinary failed load, so the callback still gets
          // its answer.
          error = AdError{kInternalError, "com.homeday.ads", e.what()};
        }
        const auto i = static_cast<std::size_t>(kind);
        // The counter moves only on a fill: the first two filled banners are "banner-1" and
        // "banner-2", whatever failed in between.
        const ResponseInfo response(
            error ? "" : std::string(AdKindName(kind)) + "-" + std::to_string(++responses_[i]),
            adUnitId);
        if (error)
          EmitAd("event", "loadFailed", kind, adUnitId,
                 {{"code", error->code}, {"message", error->message}});
        else
          EmitAd("event", "loaded", kind, adUnitId, {{"response", response.GetResponseId()}});
        onDecided(error, response);
      });
}

std::optional<AdError> AdsState::decide(AdKind kind, const std::string& adUnitId) {
  // Read before the other checks, so a malformed fill setting is reported even when the unit id is
  // empty.
  const double fill = Fraction(AdKey(kind, "fill"), 1.0);
  if (init == Init::Failed)
    return AdError{kInternalError, "com.homeday.ads",
                   "Internal error: the SDK failed to initialise."};
  if (adUnitId.empty())
    return AdError{kInvalidRequest, "com.homeday.ads", "Invalid request: the ad unit id is empty."};
  if (!NetworkReachable()) return AdError{kNetworkError, "com.homeday.ads", "Network error."};
  // Counted only for requests that reached the network, so a run that goes
  // offline for a while fills the same share of what it asks once back.
  if (!fill_[static_cast<std::size_t>(kind)].next(fill))
    return AdError{kNoFill, "com.homeday.ads", "No fill."};
  return std::nullopt;
}

}  // namespace sdk::ads
