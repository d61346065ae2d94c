/*
 * Compares the loaded device profile with a table of known keys and collects a message for each
 * mismatch. CheckProfile flattens the nested JSON into dotted keys with Settings, looks each up
 * with Find, and runs the reader stored beside the matching pattern. The value read is dropped;
 * what counts is whether the reader throws.
 */
#include "sdk/core/ProfileCheck.hpp"

#include <functional>
#include <string_view>

#include "engine/platform/DeviceProfile.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk {
namespace {

using Json = nlohmann::json;
using Reader = std::function<void(const std::string& key)>;

// The readers the stand-ins use, for a key that is present (the fallback is never used).
const Reader kFlag = [](const std::string& k) { Flag(k, false); };
const Reader kText = [](const std::string& k) { Text(k, ""); };
const Reader kFraction = [](const std::string& k) { Fraction(k, 0); };
// Frames throws on a broken value; LatencyFrames would log it and fall back, leaving CheckProfile
// nothing to collect.
const Reader kFrames = [](const std::string& k) { Frames(k, 0); };
const Reader kSeconds = [](const std::string& k) { Seconds(k, 1); };
const Reader kCount = [](const std::string& k) { Count(k, 0); };
const Reader kAmount = [](const std::string& k) { Amount(k, 0); };
// Fetched as raw JSON, so the kind has to be tested here. The entries themselves are not looked
// into.
const Reader kList = [](const std::string& k) {
  const Json v = engine::DeviceProfile::instance().get<Json>(k, Json::array());
  if (!v.is_array())
    throw engine::ProfileError(engine::DeviceProfile::instance().source() + ": \"" + k +
                               "\": expected a list, got " + v.dump());
};
const Reader kEngine = [](const std::string&) {};  // checked by the profile itself

struct Known {
  const char* pattern;  // "<ad>" is a kind of the primary network, "*" any one part
  const Reader& read;
};

// The table of sdk/README.md.
const Known kKeys[] = {
    {"network", kEngine},
    {"platform", kEngine},
    {"editor", kEngine},
    {"productName", kEngine},
    {"identifier", kEngine},
    {"app.foreground", kFlag},
    {"ads.init.fail", kFlag},
    {"ads.init.latencyFrames", kFrames},
    {"ads.<ad>.fill", kFraction},
    {"ads.<ad>.latencyFrames", kFrames},
    {"ads.<ad>.durationSeconds", kSeconds},
    {"ads.<ad>.showFail", kFlag},
    {"ads.<ad>.paidMicros", kCount},
    {"ads.<ad>.rewardType", kText},
    {"ads.<ad>.rewardAmount", kAmount},
    {"ads.currency", kText},
    {"ads2.supported", kFlag},
    {"ads2.init.fail", kFlag},
    {"ads2.init.latencyFrames", kFrames},
    {"ads2.*.fill", kFraction},
    {"ads2.*.latencyFrames", kFrames},
    {"ads2.*.durationSeconds", kSeconds},
    {"consent.region", kText},
    {"consent.status", kText},
    {"consent.deviceHashedId", kText},
    {"consent.updateError", kText},
    {"consent.loadError", kText},
    {"consent.showError", kText},
    {"consent.latencyFrames", kFrames},
    {"consent.formSeconds", kSeconds},
    {"consent.answer", kText},
    {"services.dependencies", kText},
    {"services.latencyFrames", kFrames},
    {"push.messages", kList},
    {"push.token", kText},
    {"push.latencyFrames", kFrames},
    {"review.error", kText},
    {"review.launchError", kText},
    {"review.latencyFrames", kFrames},
    {"review.dialogSeconds", kSeconds},
};

bool PartMatches(std::string_view pattern, std::string_view part) {
  if (pattern == "*") return true;
  if (pattern == "<ad>")
    return part == "banner" || part == "interstitial" || part == "rewarded" ||
           part == "rewardedInterstitial" || part == "appOpen";
  return pattern == part;
}

// Walks both strings part by part; they match only if they run out of parts together. Pattern
// "ads.<ad>.fill" takes "ads.rewarded.fill", while "ads.currency" refuses "ads.currency.x": the
// second parts agree, but the key still has one left.
bool Matches(std::string_view pattern, std::string_view key) {
  while (true) {
    const auto p = pattern.find('.'), k = key.find('.');
    if (!PartMatches(pattern.substr(0, p), key.substr(0, k))) return false;
    if (p == std::string_view::npos || k == std::string_view::npos)
      return p == std::string_view::npos && k == std::string_view::npos;
    pattern.remove_prefix(p + 1);
    key.remove_prefix(k + 1);
  }
}

// The first matching row decides, so a row that needs its own reader must stay above a wildcard
// that also covers it, as "ads2.*.latencyFrames" covers "ads2.init.latencyFrames".
const Known* Find(const std::string& key) {
  for (const Known& known : kKeys)
    if (Matches(known.pattern, key)) return &known;
  return nullptr;
}

// Every setting of `node` by its dotted key; a value that is not an object ends a key (a list is
// one setting).
void Settings(const Json& node, const std::string& prefix, std::vector<std::string>& keys) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    // Find comes before descending: an object given for a known key, such as "consent.region",
    // goes to its reader whole. An unknown object is opened, so a typo in a section name is
    // reported for the settings inside it; an empty one adds nothing.
    if (it->is_object() && !Find(key))
      Settings(*it, key, keys);
    else
      keys.push_back(key);
  }
}

}  // namespace

std::vector<std::string> CheckProfile() {
  const engine::DeviceProfile& profile = engine::DeviceProfile::instance();
  std::vector<std::string> keys, problems;
  Settings(profile.values(), "", keys);
  for (const std::string& key : keys) {
    const Known* known = Find(key);
    if (!known) {
      problems.push_back(profile.source() + ": \"" + key + "\": unknown key");
      continue;
    }
    // One refused value must not hide the next, so its message is kept and the loop goes on.
    // Exceptions of other types leave the function.
    try {
      known->read(key);
    } catch (const engine::ProfileError& e) {
      problems.push_back(e.what());
    }
  }
  return problems;
}

}  // namespace sdk
