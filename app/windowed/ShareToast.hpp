#pragma once
// The desktop has no share sheet: a share the game starts (the arena's
// screenshot, the menu's share button) shows for a few seconds as a toast
// above the bottom banner, saying what was shared, so a player sees that the
// share happened.

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/render/Overlay.hpp"

namespace homeday {

class ShareToast {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kShownFor{3};

  ShareToast();
  ~ShareToast();
  ShareToast(const ShareToast&) = delete;
  ShareToast& operator=(const ShareToast&) = delete;

  // Once a frame on the main thread: shows a share that came in, hides the toast when its time
  // is up.
  void update(Clock::time_point now);

  // What the toast says for a share event's fields (its intent's action, type and extras).
  static engine::Overlay Picture(const nlohmann::json& share);

 private:
  std::mutex mutex_;
  std::optional<engine::Overlay> pending_;  // a share reported since the last update
  int listener_ = 0;
  int shown_ = 0;
  Clock::time_point hideAt_;
};

}  // namespace homeday
