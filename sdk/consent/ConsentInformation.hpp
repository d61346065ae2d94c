#pragma once
// The consent SDK's information: Update asks whether this user must give (or
// renew) consent, then the status and form availability can be read.
//
// Device profile (see sdk/README.md):
//   "network"                 offline: the update fails with a network error
//   "consent.region"          "EEA", "UK" (consent needed) or anything else (default "other")
//   "consent.status"          where a user in such a region stands before answering:
//                             "unknown", "required" or "obtained" (default "required")
//   "consent.deviceHashedId"  this device's hashed id; debug geography applies when the
//                             request lists it (default "")
//   "consent.updateError", "consent.loadError", "consent.showError"
//                             a message: that stage fails with it (default "")
//   "consent.latencyFrames"   frames until an update or a form load completes (default 10)
//   "consent.formSeconds"     how long a form stays up headless (default 3)
//   "consent.answer"          what a form that closes by itself answers:
//                             "consent" or "decline" (default "consent")
// Callbacks are delivered on the SDK's worker thread. Calls and results
// appear on the "consent" event channel.

#include <functional>
#include <optional>

#include "sdk/consent/ConsentTypes.hpp"

namespace sdk::consent {

class ConsentInformation {
 public:
  using Updated = std::function<void(const std::optional<FormError>& error)>;
  static void Update(const ConsentRequestParameters& request, Updated onUpdated);
  static bool IsConsentFormAvailable();
  static ConsentStatus GetConsentStatus();
  // Ads may be requested: consent is not needed or the user has answered.
  static bool CanRequestAds();
  // What the user chose on the last dismissed form (none before).
  static std::optional<bool> PersonalisedAdsConsent();
};

}  // namespace sdk::consent
