/*
 * Shows share events as a toast in two steps: the listener leaves a finished overlay in pending_
 * under the mutex, and update takes it out, shows it and times its hiding. The listener itself
 * makes no call to Overlays.
 */
#include "app/windowed/ShareToast.hpp"

#include <algorithm>

#include "engine/core/EventStream.hpp"

namespace homeday {

ShareToast::ShareToast() {
  listener_ =
      engine::EventStream::Listen([this](const std::string& event, const nlohmann::json& f) {
        if (event != "share") return;
        std::lock_guard lock(mutex_);
        // A second share before the next update replaces the first.
        pending_ = Picture(f);
      });
}

ShareToast::~ShareToast() {
  // The listener captures this, so it must not outlive the object.
  engine::EventStream::Unlisten(listener_);
  if (shown_) engine::Overlays::current().Hide(shown_);
}

engine::Overlay ShareToast::Picture(const nlohmann::json& share) {
  engine::Overlay toast;
  toast.banner = true;
  toast.size = {460, 80};
  toast.anchor = {0.5f, 0.2f};  // above the bottom banner
  toast.color = {0.15f, 0.27f, 0.33f, 0.94f};
  const nlohmann::json extras = share.value("extras", nlohmann::json::object());
  const bool picture = extras.contains("android.intent.extra.STREAM");
  toast.title = picture ? "Shared, with the screenshot" : "Shared";
  // The share text may run over several lines; the toast wraps it as one.
  toast.body = extras.value("android.intent.extra.TEXT", "");
  std::replace(toast.body.begin(), toast.body.end(), '\n', ' ');
  return toast;
}

void ShareToast::update(Clock::time_point now) {
  std::optional<engine::Overlay> next;
  {
    std::lock_guard lock(mutex_);
    next.swap(pending_);
  }
  auto& overlays = engine::Overlays::current();
  if (next) {
    // A new share restarts the time: shown at 10 s and replaced at 12 s, the toast goes at the
    // first update from 15 s on.
    if (shown_) overlays.Hide(shown_);
    shown_ = overlays.Show(*next);
    hideAt_ = now + kShownFor;
  } else if (shown_ && now >= hideAt_) {
    overlays.Hide(shown_);
    shown_ = 0;
  }
}

}  // namespace homeday
