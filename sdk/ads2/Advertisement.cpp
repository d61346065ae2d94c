/*
 * Simulates the secondary ad network: requests are recorded as events, wait a number of frames in
 * the dispatcher, and are decided only when they come due. All calls share one State service.
 * Initialize must have reached Done before a load can succeed, a successful load marks its
 * placement ready, and a presented show uses that mark up. The banner goes through the same load
 * path but keeps its own flags, from which syncBanner derives what is on screen. Outcomes are
 * emitted as events first and then passed to listeners through Notify.
 */
#include "sdk/ads2/Advertisement.hpp"

#include <optional>
#include <set>

#include "engine/core/EventStream.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "engine/render/Overlay.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/FullScreen.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::ads2 {

namespace {

// `extra` defaults to a null json, which update() would refuse by throwing, so it is merged only
// when it is an object. Its keys overwrite the common ones on a clash.
void Emit(const char* what, const std::string& name, nlohmann::json extra = {}) {
  nlohmann::json fields = {{what, name}, {"network", "secondary"}};
  if (extra.is_object()) fields.update(extra);
  engine::EventStream::Emit("ad", fields);
}

// Builds the per-placement profile key: placement "video" with setting "fill" gives
// "ads2.video.fill".
std::string PlacementKey(const std::string& placementId, const char* setting) {
  return "ads2." + placementId + "." + setting;
}

// Hands a listener call to the worker thread, if the game registered one.
template <class F, class... Args>
void Notify(const F& fn, Args... args) {
  // Listeners may leave functions unset, and calling an empty std::function would throw. The
  // handler and its arguments are copied into the task, so it does not depend on the caller's
  // locals when the worker runs it.
  if (!fn) return;
  Dispatcher::current().deliver(Delivery::Worker, [fn, args...] { fn(args...); });
}

// The network's whole mutable state, kept as a service of the current World. Delayed callbacks
// fetch it again through current() rather than holding a reference from the time of the request.
struct State final : engine::Service {
  static State& current() { return engine::World::current().service<State>(); }

  enum class Init { NotStarted, Running, Done, Failed } init = Init::NotStarted;
  // One counter per placement, so loads of one placement do not affect the fill sequence of
  // another.
  std::map<std::string, FillCounter> fill;
  std::set<std::string> ready;  // placements loaded and not shown since
  // Category to key to value, merged over successive SetMetaData calls.
  std::map<std::string, std::map<std::string, std::string>> metaData;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  std::string bannerPlacement;
  // The three flags are independent: a banner can be loaded but hidden, or wanted on screen while
  // its load is still running.
  bool bannerLoaded = false;
  bool bannerVisible = false;
  bool bannerLoading = false;
  // Handle of the banner's overlay; 0 means none is up.
  int bannerOverlay = 0;

  // The banner's picture is on screen exactly while it is visible and loaded.
  void syncBanner() {
    engine::Overlays& overlays = engine::Overlays::current();
    const bool shown = bannerVisible && bannerLoaded;
    // Nothing to do when the screen already matches the flags. This makes repeated calls harmless
    // and prevents a second overlay from replacing the handle of the first.
    if (shown == (bannerOverlay != 0)) return;
    if (!shown) {
      overlays.Hide(bannerOverlay);
      bannerOverlay = 0;
      return;
    }
    engine::Overlay picture;
    picture.banner = true;
    picture.title = "Test banner ad - secondary network";
    picture.body = "320 x 50 - placement " + bannerPlacement;
    picture.color = {0.29f, 0.14f, 0.39f, 0.92f};
    picture.size = {320, 50};
    // The arithmetic relies on the declaration order of BannerPosition. BottomCenter is 4: 4 % 3 =
    // 1 gives x = 0.5, and 4 is not below 3, so y = 0. TopRight is 2 and gives (1, 1). Reordering
    // the enum would misplace the banner.
    const int i = static_cast<int>(bannerPosition);  // three top, three bottom, then centre
    picture.anchor =
        i == 6 ? engine::Vec2(0.5f, 0.5f) : engine::Vec2((i % 3) * 0.5f, i < 3 ? 1 : 0);
    bannerOverlay = overlays.Show(picture);
  }
};

struct InitOutcome {
  InitializationError error;
  std::string message;
};

// Returns the first reason that applies, or nullopt on success. The profile is asked before the
// game id and the network, so a forced failure hides the other two.
std::optional<InitOutcome> InitFailure(const std::string& gameId) {
  try {
    if (Flag("ads2.init.fail", false))
      return InitOutcome{InitializationError::InternalError, "initialisation failed"};
  } catch (const engine::ProfileError& e) {
    return InitOutcome{InitializationError::InternalError, e.what()};
  }
  if (gameId.empty())
    return InitOutcome{InitializationError::InvalidArgument, "the game id is empty"};
  if (!NetworkReachable())
    return InitOutcome{InitializationError::InternalError, "no network connection"};
  return std::nullopt;
}

struct LoadOutcome {
  LoadError error;
  std::string message;
};

// Checks run in a fixed order and the first failure wins. The fill counter comes last, so a load
// that fails for another reason does not advance the placement's fill sequence.
std::optional<LoadOutcome> LoadFailure(const std::string& placementId) {
  auto& state = State::current();
  if (state.init != State::Init::Done)
    return LoadOutcome{LoadError::InitializeFailed, "the SDK is not initialised"};
  if (placementId.empty())
    return LoadOutcome{LoadError::InvalidArgument, "the placement id is empty"};
  double fill = 1;
  try {
    fill = Fraction(PlacementKey(placementId, "fill"), 1.0);
  } catch (const engine::ProfileError& e) {
    return LoadOutcome{LoadError::InternalError, e.what()};
  }
  if (!NetworkReachable()) return LoadOutcome{LoadError::Timeout, "no network connection"};
  // operator[] creates the counter on the placement's first load.
  if (!state.fill[placementId].next(fill)) return LoadOutcome{LoadError::NoFill, "no fill"};
  return std::nullopt;
}

// Decides a load of `placementId` at its due frame; `done` runs on the main
// thread with the failure, if any.
void StartLoad(const std::string& placementId,
               std::function<void(const std::optional<LoadOutcome>&)> done) {
  Emit("call", "load", {{"placement", placementId}});
  // The delay is read now, but LoadFailure runs at the due frame. With the defaults, a load
  // requested right after Initialize still succeeds: initialisation finishes after 10 frames and
  // the load is judged after 20.
  Dispatcher::current().after(LatencyFrames(PlacementKey(placementId, "latencyFrames"), 20),
                              [placementId, done] {
                                const auto failure = LoadFailure(placementId);
                                if (failure)
                                  Emit("event", "loadFailed",
                                       {{"placement", placementId},
                                        {"error", ErrorName(failure->error)},
                                        {"message", failure->message}});
                                else
                                  Emit("event", "loaded", {{"placement", placementId}});
                                // Called on success as well, with an empty optional, after the
                                // event has been emitted.
                                done(failure);
                              });
}

void ShowFailed(const std::string& placementId, const ShowListener& listener, ShowError error,
                const std::string& message) {
  Emit("event", "showFailed",
       {{"placement", placementId}, {"error", ErrorName(error)}, {"message", message}});
  Notify(listener.OnShowFailure, placementId, error, message);
}

// Runs the show once its frame has come. Each failed precondition reports through ShowFailed and
// returns before the ready mark is touched, so the placement can be shown later without loading it
// again.
void Present(const std::string& placementId, const ShowListener& listener) {
  auto& state = State::current();
  if (state.init != State::Init::Done)
    return ShowFailed(placementId, listener, ShowError::NotInitialized,
                      "the SDK is not initialised");
  if (!state.ready.count(placementId))
    return ShowFailed(placementId, listener, ShowError::NotReady,
                      "placement " + placementId + " is not ready");
  double duration = 5;
  try {
    // Read before presenting because the same value sets how long the ad stays up and, in the
    // close callback, whether it counts as completed.
    duration = Seconds(PlacementKey(placementId, "durationSeconds"), 5);
  } catch (const engine::ProfileError& e) {
    return ShowFailed(placementId, listener, ShowError::InternalError, e.what());
  }
  FullScreenContent content{"Video ad",
                            "Test ad of the secondary ad network\nPlacement " + placementId +
                                "\nShown when the primary network has no ad ready.",
                            duration,
                            {{"Close", true}, {"Learn more", false}},
                            {0.29f, 0.14f, 0.39f, 1}};
  const bool presented = FullScreen::current().present(
      std::move(content),
      [placementId, listener](const std::string&) {
        Emit("event", "clicked", {{"placement", placementId}});
        Notify(listener.OnShowClick, placementId);
      },
      [placementId, listener, duration](const FullScreenClosed& closed) {
        // With a duration of 5, closing after 3.2 seconds is Skipped, while 5 or more is
        // Completed.
        const auto completion = closed.seconds >= duration ? ShowCompletionState::Completed
                                                           : ShowCompletionState::Skipped;
        Emit("event", "showCompleted",
             {{"placement", placementId}, {"state", StateName(completion)}});
        Notify(listener.OnShowComplete, placementId, completion);
      });
  if (!presented)
    return ShowFailed(placementId, listener, ShowError::AlreadyShowing,
                      "another full-screen ad is showing");
  // The mark is used up only once the ad is really on screen; after AlreadyShowing the placement
  // stays ready. A further show needs a new Load.
  state.ready.erase(placementId);
  Emit("event", "showStarted", {{"placement", placementId}});
  Notify(listener.OnShowStart, placementId);
}

// Loads the current banner placement. There is no listener: the result goes into the banner flags
// and the event stream. bannerLoading stays set until the result arrives, which keeps Banner::Show
// from starting a second load meanwhile.
void LoadBanner() {
  auto& state = State::current();
  state.bannerLoading = true;
  StartLoad(state.bannerPlacement, [](const std::optional<LoadOutcome>& failure) {
    auto& live = State::current();
    live.bannerLoading = false;
    live.bannerLoaded = !failure;
    // Runs after the flags are updated, since it puts the picture up from them.
    live.syncBanner();
    // A Hide while it was loading keeps it off screen.
    if (live.bannerLoaded && live.bannerVisible) Emit("event", "bannerShown");
  });
}

}  // namespace

bool Advertisement::isInitialized() {
  return State::current().init == State::Init::Done;
}

bool Advertisement::isSupported() {
  const std::string platform = engine::Application::platform();
  try {
    // The platform only supplies the default; a profile entry overrides it either way.
    return Flag("ads2.supported", platform == "Android" || platform == "IPhonePlayer");
  } catch (const engine::ProfileError& e) {
    engine::Log::Error(std::string("sdk ads2: ") + e.what());
    // An unreadable profile entry is logged and counts as unsupported, so callers never see the
    // exception.
    return false;
  }
}

void Advertisement::Initialize(const std::string& gameId, bool testMode,
                               InitializationListener listener) {
  auto& state = State::current();
  Emit("call", "initialize", {{"gameId", gameId}, {"testMode", testMode}});
  // A repeated call after success keeps Done, so loads and shows go on working while it waits.
  // After a failure the state returns to Running and the attempt is made afresh.
  if (state.init != State::Init::Done) state.init = State::Init::Running;
  Dispatcher::current().after(LatencyFrames("ads2.init.latencyFrames", 10), [gameId, listener] {
    auto& live = State::current();
    std::optional<InitOutcome> failure;
    // Once Done, the checks are skipped and success is reported again, even if the network has
    // gone since.
    if (live.init != State::Init::Done) failure = InitFailure(gameId);
    if (failure) {
      live.init = State::Init::Failed;
      Emit("event", "initFailed",
           {{"error", ErrorName(failure->error)}, {"message", failure->message}});
      return Notify(listener.OnInitializationFailed, failure->error, failure->message);
    }
    live.init = State::Init::Done;
    Emit("event", "initialized");
    Notify(listener.OnInitializationComplete);
  });
}

void Advertisement::Load(const std::string& placementId, LoadListener listener) {
  StartLoad(placementId, [placementId, listener](const std::optional<LoadOutcome>& failure) {
    if (failure)
      return Notify(listener.OnAdFailedToLoad, placementId, failure->error, failure->message);
    // Marked ready before the listener is notified, so a Show made from OnAdLoaded finds the
    // placement. Loading a placement that is already ready changes nothing in the set.
    State::current().ready.insert(placementId);
    Notify(listener.OnAdLoaded, placementId);
  });
}

void Advertisement::Show(const std::string& placementId, ShowListener listener) {
  Emit("call", "show", {{"placement", placementId}});
  // Readiness is judged one frame later, in Present, not at the time of the call.
  Dispatcher::current().after(1, [placementId, listener] { Present(placementId, listener); });
}

void Advertisement::SetMetaData(const MetaData& metaData) {
  Emit("call", "metaData", {{"category", metaData.category()}, {"values", metaData.values()}});
  auto& stored = State::current().metaData[metaData.category()];
  // Merges key by key: a new value replaces the old one, and keys from earlier calls that are not
  // repeated stay.
  for (const auto& [key, value] : metaData.values()) stored[key] = value;
}

std::map<std::string, std::string> Advertisement::SubmittedMetaData(const std::string& category) {
  const auto& all = State::current().metaData;
  // find() instead of operator[], so that asking about an unknown category does not create it. The
  // result is a copy.
  const auto it = all.find(category);
  return it == all.end() ? std::map<std::string, std::string>{} : it->second;
}

void Advertisement::Banner::SetPosition(BannerPosition position) {
  // Only stored here; syncBanner reads it when it next creates the picture.
  State::current().bannerPosition = position;
  Emit("call", "bannerPosition", {{"position", static_cast<int>(position)}});
}

void Advertisement::Banner::Show(const std::string& placementId) {
  auto& state = State::current();
  Emit("call", "showBanner",
       {{"placement", placementId}, {"position", static_cast<int>(state.bannerPosition)}});
  // What was loaded belongs to the previous placement. Clearing the flag makes syncBanner take
  // that picture down and forces a load for the new one.
  if (state.bannerPlacement != placementId) state.bannerLoaded = false;
  state.bannerPlacement = placementId;
  state.bannerVisible = true;
  state.syncBanner();
  // A banner kept by Hide(false) comes back at once, without a load.
  if (state.bannerLoaded) return Emit("event", "bannerShown");
  if (!state.bannerLoading) LoadBanner();
}

void Advertisement::Banner::Hide(bool destroy) {
  auto& state = State::current();
  Emit("call", "hideBanner", {{"destroy", destroy}});
  state.bannerVisible = false;
  // Keeping bannerLoaded when `destroy` is false is what lets the next Show of the same placement
  // skip loading.
  if (destroy) state.bannerLoaded = false;
  state.syncBanner();
}

// True only when the banner is both wanted and loaded, so it stays false while the first load is
// running.
bool Advertisement::Banner::isVisible() {
  const auto& state = State::current();
  return state.bannerVisible && state.bannerLoaded;
}

}  // namespace sdk::ads2
