#pragma once
// The primary network's state for the running game (one per World): how far
// initialisation got, where events are raised, the per-kind fill counters,
// and the shared load decision every ad kind goes through.

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "sdk/ads/AdTypes.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::ads {

class AdsState final : public engine::Service {
 public:
  enum class Init { NotStarted, Running, Done, Failed };

  static AdsState& current() { return engine::World::current().service<AdsState>(); }

  Init init = Init::NotStarted;
  bool raiseOnMainThread = false;
  bool pauseOnBackground = false;
  RequestConfiguration requestConfiguration;

  Delivery delivery() const { return raiseOnMainThread ? Delivery::MainThread : Delivery::Worker; }
  // Hands a handler over the way the game asked for.
  void raise(std::function<void()> handler) const;

  // Starts a load; at its due frame the outcome is decided and `onDecided`
  // runs on the main thread with the error (none: filled) and the response.
  using LoadDecided = std::function<void(const std::optional<AdError>&, const ResponseInfo&)>;
  void startLoad(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                 LoadDecided onDecided);

 private:
  std::optional<AdError> decide(AdKind kind, const std::string& adUnitId);
  std::array<FillCounter, 5> fill_;
  std::array<long long, 5> responses_{};
};

// "ads.<kind>.<setting>"
std::string AdKey(AdKind kind, const char* setting);
// Emits an "ad" event of the primary network with the kind and unit.
void EmitAd(const char* what, const std::string& name, AdKind kind, const std::string& adUnitId,
            nlohmann::json extra = nlohmann::json::object());

}  // namespace sdk::ads
