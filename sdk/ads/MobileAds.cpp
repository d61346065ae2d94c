/*
 * Starts the primary network and keeps its global settings, all held in the shared AdsState.
 * Initialize only schedules a delayed step; success or failure is decided when that step runs,
 * from the profile and the network at that moment, and is then handed to the caller's handler. The
 * other methods read or write AdsState directly, without a delay.
 */
#include "sdk/ads/MobileAds.hpp"

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "sdk/ads/AdsState.hpp"

namespace sdk::ads {

namespace {

// An omitted `extra` is a null json, which update() rejects by throwing, hence the is_object test.
void EmitInit(const char* what, const std::string& name, nlohmann::json extra = {}) {
  nlohmann::json fields = {{what, name}, {"network", "primary"}};
  if (extra.is_object()) fields.update(extra);
  engine::EventStream::Emit("ad", fields);
}

// Why initialisation fails now, or empty.
std::string InitFailure() {
  try {
    if (Flag("ads.init.fail", false)) return "the device profile fails initialisation";
  } catch (const engine::ProfileError& e) {
    // A profile error becomes the failure reason instead of escaping into the dispatcher callback.
    return e.what();
  }
  if (!NetworkReachable()) return "no network";
  return {};
}

}  // namespace

void MobileAds::Initialize(InitDone onDone) {
  auto& state = AdsState::current();
  EmitInit("call", "initialize");
  // Done is left alone, so IsInitialized stays true while a repeated call waits for its callback.
  if (state.init == AdsState::Init::NotStarted || state.init == AdsState::Init::Failed)
    state.init = AdsState::Init::Running;
  Dispatcher::current().after(
      LatencyFrames("ads.init.latencyFrames", 10), [onDone = std::move(onDone)] {
        auto& live = AdsState::current();
        // A second Initialize after success reports success again; one made
        // while running shares the first one's outcome.
        if (live.init != AdsState::Init::Done) {
          const std::string why = InitFailure();
          live.init = why.empty() ? AdsState::Init::Done : AdsState::Init::Failed;
          if (!why.empty()) EmitInit("event", "initFailed", {{"reason", why}});
        }
        if (live.init == AdsState::Init::Done) EmitInit("event", "initialized");
        const bool ok = live.init == AdsState::Init::Done;
        // `ok` is captured by value, so the handler reports this run's outcome even if the state
        // changes before delivery. The status is a local of the handler call: onDone must copy
        // what it needs and not keep the pointer.
        live.raise([onDone, ok] {
          const InitializationStatus status{{{"homeday.ads", "Ready"}}};
          onDone(ok ? &status : nullptr);
        });
      });
}

bool MobileAds::IsInitialized() {
  return AdsState::current().init == AdsState::Init::Done;
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool mainThread) {
  AdsState::current().raiseOnMainThread = mainThread;
  EmitInit("call", "raiseAdEventsOnMainThread", {{"value", mainThread}});
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  AdsState::current().pauseOnBackground = pause;
  EmitInit("call", "pauseOnBackground", {{"value", pause}});
}

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
  // Emitted first because the count has to be read before the configuration is moved away.
  EmitInit("call", "requestConfiguration", {{"testDevices", configuration.TestDeviceIds.size()}});
  AdsState::current().requestConfiguration = std::move(configuration);
}

const RequestConfiguration& MobileAds::GetRequestConfiguration() {
  return AdsState::current().requestConfiguration;
}

}  // namespace sdk::ads
