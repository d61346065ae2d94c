/*
 * Watches the device profile and tells subscribers when the app changes between foreground and
 * background. A profile change is read again, compared with the last known state and, if it
 * differs, passed on one dispatch step later. Subscribers are kept in a single service, which both
 * static methods use.
 */
#include "sdk/ads/AppStateEventNotifier.hpp"

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "sdk/ads/AdsState.hpp"
#include "sdk/core/Event.hpp"

namespace sdk::ads {

namespace {

// Watches the profile for the app's state while the game runs.
class AppStateWatch final : public engine::Service {
 public:
  static AppStateWatch& current() { return engine::World::current().service<AppStateWatch>(); }

  // foreground_ takes the present state before the listener is added, so only later changes are
  // reported.
  AppStateWatch() : foreground_(read(true)) {
    listener_ = engine::DeviceProfile::instance().listen(
        [this](const std::string& key, const nlohmann::json&) {
          // The prefix lets through other keys starting with "app" too; changed() drops those that
          // leave the state as it was.
          if (key.rfind("app", 0) == 0) changed();
        });
  }
  // The listener holds this object's address, so it must not outlive it.
  ~AppStateWatch() override { engine::DeviceProfile::instance().unlisten(listener_); }

  Event<AppState> changes;

 private:
  bool read(bool fallback) {
    try {
      return Flag("app.foreground", fallback);
    } catch (const engine::ProfileError& e) {
      // A malformed value is logged and the fallback returned; changed() passes the last known
      // state, so nothing is reported.
      engine::Log::Error(std::string("sdk ads: ") + e.what());
      return fallback;
    }
  }

  void changed() {
    const bool now = read(foreground_);
    if (now == foreground_) return;
    foreground_ = now;
    const AppState state = now ? AppState::Foreground : AppState::Background;
    // The state is captured by value, so going to the background and back before the dispatch
    // reports both changes in order.
    Dispatcher::current().after(1, [this, state] {
      engine::EventStream::Emit("ad", {{"event", "appState"}, {"state", AppStateName(state)}});
      AdsState::current().raise([this, state] { changes.raise(state); });
    });
  }

  bool foreground_;
  int listener_ = 0;
};

}  // namespace

const char* AppStateName(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

int AppStateEventNotifier::Subscribe(Handler handler) {
  return AppStateWatch::current().changes.add(std::move(handler));
}

void AppStateEventNotifier::Unsubscribe(int id) {
  AppStateWatch::current().changes.remove(id);
}

}  // namespace sdk::ads
