/*
 * Holds what the game asks of the application and what it may know about the device. Quitting, the
 * frame-rate target, opened links and notices are kept in the State service of the current World,
 * while the device profile and the URL opener are shared by the whole process. Quit, OpenURL and
 * ShowNotice also write to the log and emit an event.
 */
#include "engine/platform/Application.hpp"

#include <cctype>

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceProfile.hpp"

namespace engine {

namespace {
// scheme ":" rest, the scheme a letter followed by letters, digits, + - .
bool HasScheme(const std::string& url) {
  const std::size_t colon = url.find(':');
  // Something must stand on both sides of the colon: ":x" and "https:" are refused, "market:x"
  // passes.
  if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
  // Needing a letter first also turns away text that starts with "-". The casts matter because the
  // cctype functions are undefined for negative char values.
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // Checks the whole link, not just the scheme, so a space or line break anywhere refuses it.
  for (unsigned char c : url)
    if (std::iscntrl(c) || c == ' ') return false;
  return true;
}
}  // namespace

Application::UrlOpener& Application::opener() {
  static UrlOpener fn;  // none: links are only recorded (headless)
  return fn;
}

void Application::Quit() {
  // Repeated calls do nothing, so "quit" is emitted once per World.
  if (state().quitting) return;
  state().quitting = true;
  Log::Info("Application.Quit: the app will close after this frame");
  EventStream::Emit("quit");
}

bool Application::isQuitting() {
  return state().quitting;
}

int Application::targetFrameRate() {
  return state().targetFrameRate;
}

void Application::setTargetFrameRate(int fps) {
  // Zero and negative rates all become -1, the platform's default: 0 and -30 give -1, 60 stays 60.
  state().targetFrameRate = fps <= 0 ? -1 : fps;
}

void Application::OpenURL(const std::string& url) {
  if (!HasScheme(url)) {
    Log::Error("Application.OpenURL: \"" + url + "\" is not a link with a scheme; not opened");
    return;
  }
  // Recorded before the opener runs, so openedURLs() also lists links the system then failed to
  // open; links without a scheme never get in.
  state().openedURLs.push_back(url);
  Log::Info("Application.OpenURL: " + url);
  EventStream::Emit("open_url", {{"url", url}});
  if (opener() && !opener()(url))
    Log::Error("Application.OpenURL: the system could not open " + url);
}

const std::vector<std::string>& Application::openedURLs() {
  return state().openedURLs;
}

void Application::SetUrlOpener(UrlOpener fn) {
  opener() = std::move(fn);
}

// Game code asks every frame; the profile is read again only once it changed.
NetworkReachability Application::internetReachability() {
  struct Cached {
    std::uint64_t version = 0;
    NetworkReachability value = NetworkReachability::NotReachable;
  };
  // Each thread has its own copy, so the cached value needs no lock.
  thread_local Cached cached;  // SDK stand-ins may ask from their worker threads
  const DeviceProfile& profile = DeviceProfile::instance();
  if (cached.version == profile.version()) return cached.value;
  const auto v = profile.get<nlohmann::json>("network", true);
  // A missing "network" key counts as true and so as a local network. Values other than true,
  // "wifi" and "carrier" mean not reachable.
  cached.value = v == true || v == "wifi" ? NetworkReachability::ReachableViaLocalAreaNetwork
                 : v == "carrier"         ? NetworkReachability::ReachableViaCarrierDataNetwork
                                          : NetworkReachability::NotReachable;
  cached.version = profile.version();
  return cached.value;
}

std::string Application::platform() {
  return DeviceProfile::instance().get<std::string>("platform", "Android");
}
bool Application::isEditor() {
  return DeviceProfile::instance().get("editor", false);
}
std::string Application::productName() {
  return DeviceProfile::instance().get<std::string>("productName", "Homeday");
}
std::string Application::identifier() {
  return DeviceProfile::instance().get<std::string>("identifier", "com.homeday.game");
}

void Application::ShowNotice(const std::string& text) {
  state().notices.push_back(text);
  Log::Info("notice: " + text);
  EventStream::Emit("notice", {{"text", text}});
}

const std::vector<std::string>& Application::notices() {
  return state().notices;
}

}  // namespace engine
