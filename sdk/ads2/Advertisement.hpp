#pragma once
// The secondary ad network's entry point: initialise with the game id, load
// and show placements, pass privacy metadata, show or hide the banner.
//
// Device profile (see sdk/README.md):
//   "network"                         offline: initialisation and loads fail
//   "ads2.supported"                  platform supported (default: Android or iOS)
//   "ads2.init.fail"                  true: initialisation fails (default false)
//   "ads2.init.latencyFrames"         frames until it completes (default 10)
//   "ads2.<placement>.fill"           0..1 or true/false (default 1)
//   "ads2.<placement>.latencyFrames"  frames until a load completes (default 20)
//   "ads2.<placement>.durationSeconds" how long a shown placement stays up (default 5)
//
// Listeners are called on the SDK's worker thread (the game hops to its main
// thread itself). A show that stays up for its whole duration completes with
// COMPLETED; one closed earlier (the Close button) with SKIPPED. Calls and
// results appear on the "ad" event channel with "network": "secondary".

#include <map>
#include <string>

#include "sdk/ads2/Ads2Types.hpp"

namespace sdk::ads2 {

class Advertisement {
 public:
  static bool isInitialized();
  static bool isSupported();
  static void Initialize(const std::string& gameId, bool testMode, InitializationListener listener);
  static void Load(const std::string& placementId, LoadListener listener);
  static void Show(const std::string& placementId, ShowListener listener);
  static void SetMetaData(const MetaData& metaData);
  // What was submitted for a category (key -> value), for inspection.
  static std::map<std::string, std::string> SubmittedMetaData(const std::string& category);

  class Banner {
   public:
    static void SetPosition(BannerPosition position);
    // Loads the banner placement if needed and puts it on screen.
    static void Show(const std::string& placementId);
    // Takes it off screen; destroy = false keeps it for the next Show.
    static void Hide(bool destroy = false);
    static bool isVisible();
  };
};

}  // namespace sdk::ads2
