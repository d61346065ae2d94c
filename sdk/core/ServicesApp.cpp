/*
 * Plays out a dependency check whose result the device profile dictates. The call reads the status
 * and the latency, a dispatcher timer then emits the result event, and a second hop hands the
 * status to the worker thread. One name table serves both directions, from profile text to enum
 * and from enum to event text.
 */
#include "sdk/core/ServicesApp.hpp"

#include <array>

#include "engine/core/EventStream.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk {

namespace {

// The position is the enum value: both lookups cast between index and DependencyStatus, so the
// entries must keep the enum's order.
constexpr std::array<const char*, 8> kStatusNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

DependencyStatus ProfileStatus() {
  const std::string key = "services.dependencies";
  const std::string name = Text(key, "Available");
  for (std::size_t i = 0; i < kStatusNames.size(); ++i)
    if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
  throw engine::ProfileError(engine::DeviceProfile::instance().source() + ": \"" + key +
                             "\": expected a dependency status name (Available, "
                             "UnavailableMissing, ...), got \"" +
                             name + "\"");
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  const auto i = static_cast<std::size_t>(status);
  return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

void ServicesApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  // Both settings are read before anything is emitted or scheduled, so a broken status or latency
  // throws to the caller and onDone never runs. The status is fixed here; a later profile change
  // does not affect a check under way.
  const DependencyStatus status = ProfileStatus();
  const int latency = Frames("services.latencyFrames", 5);
  engine::EventStream::Emit("services", {{"call", "checkDependencies"}});
  Dispatcher::current().after(latency, [status, onDone = std::move(onDone)] {
    engine::EventStream::Emit(
        "services", {{"event", "dependencies"}, {"status", DependencyStatusName(status)}});
    Dispatcher::current().deliver(Delivery::Worker, [status, onDone] { onDone(status); });
  });
}

ServicesApp& ServicesApp::DefaultInstance() {
  static ServicesApp app;
  return app;
}

std::string ServicesApp::projectId() const {
  return engine::Application::identifier();
}

}  // namespace sdk
