#pragma once
// Checks a loaded device profile against every key the platform and the SDK stand-ins read, so
// a typo ("ads.interstitial.fil") or a value out of range is named when the profile is loaded
// instead of being ignored (or failing one call much later).

#include <string>
#include <vector>

namespace sdk {

// One message per problem of the current profile, each naming its file and key: an unknown key,
// or a value its reader refuses. Empty when the profile is sound.
std::vector<std::string> CheckProfile();

}  // namespace sdk
