#pragma once
// The running application as the game sees it: quitting, the frame-rate
// target, opening links, network reachability and what device it is on.
// Requests are recorded (tests, the scenario transcript) and logged; the
// windowed build plugs in the real URL opener.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Application {
 public:
  // Returns false when the link could not be handed to the system.
  using UrlOpener = std::function<bool(const std::string& url)>;

  // Asks the app loop to end after this frame.
  static void Quit();
  static bool isQuitting();

  static int targetFrameRate();  // -1: the platform's default
  static void setTargetFrameRate(int fps);

  // Only links with a scheme ("https:", "market:", ...) are opened; anything
  // else is refused with an error, so it can never pass as an option to the
  // system's opener.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedURLs();
  static void SetUrlOpener(UrlOpener opener);

  // From the device profile's "network": true / "wifi" = local area network,
  // "carrier" = mobile data, false / "none" = not reachable.
  static NetworkReachability internetReachability();

  // Device facts from the profile.
  static std::string platform();
  static bool isEditor();
  static std::string productName();
  static std::string identifier();

  // A message the desktop shows in place of a system sheet (a share, ...).
  static void ShowNotice(const std::string& text);
  static const std::vector<std::string>& notices();

 private:
  struct State : Service {
    bool quitting = false;
    int targetFrameRate = -1;
    std::vector<std::string> openedURLs;
    std::vector<std::string> notices;
  };
  static State& state() { return World::current().service<State>(); }
  static UrlOpener& opener();
};

}  // namespace engine
