/*
 * Shared helpers for the consent code: status names, events on the "consent" channel, and profile
 * lookups for stage errors and latency.
 */
#include "sdk/consent/ConsentState.hpp"

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::consent {

// ProfileStatus compares profile text with these names, so changing one also changes what a
// profile may contain.
const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotRequired:
      return "notRequired";
    case ConsentStatus::Required:
      return "required";
    case ConsentStatus::Obtained:
      return "obtained";
    default:
      return "unknown";
  }
}

void EmitConsent(const char* what, const std::string& name, const std::string& extraKey,
                 const std::string& extraValue) {
  // The first argument becomes the field's key: ("event", "updated", "status", "required") gives
  // {"event": "updated", "status": "required"}.
  nlohmann::json fields = {{what, name}};
  if (!extraKey.empty()) fields[extraKey] = extraValue;
  engine::EventStream::Emit("consent", fields);
}

std::string StageError(const char* stage) {
  // Stage "load" reads "consent.loadError".
  return Text(std::string("consent.") + stage + "Error", "");
}

int ConsentLatency() {
  return LatencyFrames("consent.latencyFrames", 10);
}

}  // namespace sdk::consent
