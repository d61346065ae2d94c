/*
 * Decides from the device profile and the request whether consent is needed, and answers questions
 * about the result. Update schedules the decision; Refresh writes it to ConsentState, and the
 * getters only read that state. Until an update succeeds or a form is dismissed, the status is
 * Unknown and ads may not be requested. A stored answer outlives later updates and takes
 * precedence over the profile's status.
 */
#include "sdk/consent/ConsentInformation.hpp"

#include <algorithm>

#include "engine/platform/DeviceProfile.hpp"
#include "sdk/consent/ConsentState.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::consent {

namespace {

bool NeedsConsent(const ConsentRequestParameters& request) {
  const auto& debug = request.debugSettings;
  const std::string device = Text("consent.deviceHashedId", "");
  const bool testDevice = !device.empty() && std::find(debug.testDeviceHashedIds.begin(),
                                                       debug.testDeviceHashedIds.end(),
                                                       device) != debug.testDeviceHashedIds.end();
  // On a listed test device the debug geography replaces the region: EEA gives true and NotEEA
  // false, even if the profile says "UK". On an unlisted device the setting has no effect.
  if (testDevice && debug.debugGeography != DebugGeography::Disabled)
    return debug.debugGeography == DebugGeography::EEA;
  const std::string region = Text("consent.region", "other");
  return region == "EEA" || region == "UK";
}

ConsentStatus ProfileStatus() {
  const std::string key = "consent.status";
  const std::string name = Text(key, "required");
  // "notRequired" is left out on purpose of the accepted names, since that status follows from the
  // region; a profile that uses it gets the error below.
  for (auto s : {ConsentStatus::Unknown, ConsentStatus::Required, ConsentStatus::Obtained})
    if (name == ConsentStatusName(s)) return s;
  throw engine::ProfileError(engine::DeviceProfile::instance().source() + ": \"" + key +
                             "\": expected \"unknown\", \"required\" or \"obtained\", got \"" +
                             name + "\"");
}

// Updates the state from the profile; the error, if the update fails.
std::optional<FormError> Refresh(const ConsentRequestParameters& request) {
  try {
    // This failure and the network one return before the state is touched, so the result of the
    // previous update stays readable.
    if (const std::string e = StageError("update"); !e.empty())
      return FormError{kFormInternalError, e};
    if (!NetworkReachable()) return FormError{kFormNetworkError, "Network error."};
    auto& state = ConsentState::current();
    const bool needed = NeedsConsent(request);
    state.formAvailable = needed;
    // Tests whether an answer exists, not what it was: in region "UK" a user who declined has
    // answer = false and still gets Obtained. The profile's status counts only where consent is
    // needed and no answer is stored.
    state.status = !needed        ? ConsentStatus::NotRequired
                   : state.answer ? ConsentStatus::Obtained
                                  : ProfileStatus();
  } catch (const engine::ProfileError& e) {
    return FormError{kFormInternalError, e.what()};
  }
  return std::nullopt;
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& request, Updated onUpdated) {
  EmitConsent("call", "update", "underAge", request.tagForUnderAgeOfConsent ? "true" : "false");
  // The request is copied, so the caller may change or destroy its own before the latency is over.
  Dispatcher::current().after(ConsentLatency(), [request, onUpdated] {
    const auto error = Refresh(request);
    if (error)
      EmitConsent("event", "updateFailed", "message", error->Message);
    else
      EmitConsent("event", "updated", "status", ConsentStatusName(ConsentState::current().status));
    // Handed over after Refresh has run, so the callback can read the new status and form
    // availability.
    Dispatcher::current().deliver(Delivery::Worker, [error, onUpdated] { onUpdated(error); });
  });
}

bool ConsentInformation::IsConsentFormAvailable() {
  return ConsentState::current().formAvailable;
}

ConsentStatus ConsentInformation::GetConsentStatus() {
  return ConsentState::current().status;
}

bool ConsentInformation::CanRequestAds() {
  const auto s = ConsentState::current().status;
  // Obtained means answered, not agreed: after a decline this is still true, and
  // PersonalisedAdsConsent tells the two apart.
  return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

std::optional<bool> ConsentInformation::PersonalisedAdsConsent() {
  // Empty until a form has been dismissed with an answer; false means the user declined.
  return ConsentState::current().answer;
}

}  // namespace sdk::consent
