#pragma once
// The consent SDK's state for the running game: what the last information
// update found and what the user answered.

#include <optional>
#include <string>

#include "engine/core/World.hpp"
#include "sdk/consent/ConsentTypes.hpp"

namespace sdk::consent {

struct ConsentState final : engine::Service {
  static ConsentState& current() { return engine::World::current().service<ConsentState>(); }

  ConsentStatus status = ConsentStatus::Unknown;
  bool formAvailable = false;
  std::optional<bool> answer;  // the user's choice once a form was dismissed
};

// Emits a "consent" event.
void EmitConsent(const char* what, const std::string& name, const std::string& extraKey = {},
                 const std::string& extraValue = {});
// The profile's error text for a stage ("consent.<stage>Error"), or empty.
std::string StageError(const char* stage);
int ConsentLatency();

}  // namespace sdk::consent
