/*
 * Shows one full-screen overlay at a time and reports its button presses and its closing to
 * whoever presented it. Button callbacks only record a label under a mutex; tick, run at each
 * dispatch point, advances the clock, refreshes the countdown and then acts on the recorded
 * presses. The screen closes on a closing button or, with auto-close on, when its time is up.
 */
#include "sdk/core/FullScreen.hpp"

#include <atomic>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/render/Overlay.hpp"
#include "sdk/core/Dispatcher.hpp"

namespace sdk {

namespace {
// Shared by the whole process, not held per World, and atomic so that threads may read and set it
// without a lock.
std::atomic<bool> autoCloseSetting{true};
}

void FullScreen::SetAutoClose(bool autoClose) {
  autoCloseSetting = autoClose;
}

bool FullScreen::AutoClose() {
  return autoCloseSetting;
}

FullScreen::FullScreen() {
  Dispatcher::current().everyFrame([this] { tick(); });
}

bool FullScreen::present(FullScreenContent content, OnButton onButton, OnClosed onClosed) {
  if (isShowing()) return false;
  {
    std::lock_guard lock(pressMutex_);
    // Drops presses left over from the previous screen, which would otherwise act on this one.
    pressed_.clear();
  }
  content_ = std::move(content);
  onButton_ = std::move(onButton);
  onClosed_ = std::move(onClosed);
  shownSeconds_ = 0;
  // Needs the new content_ and the reset clock, as countdownLeft reads both.
  shownCountdown_ = countdownLeft();
  overlay_ = engine::Overlays::current().Show(overlayNow());
  return true;
}

// Whole seconds left before the closing buttons appear; 0 once they have.
int FullScreen::countdownLeft() const {
  // With closeAfter 5 and 2.2 s shown, 2.8 rounds up to 3. The 1e-9 keeps a rounding error such as
  // 3.0000000001 from showing as 4.
  return std::max(0, static_cast<int>(std::ceil(content_.closeAfter - shownSeconds_ - 1e-9)));
}

engine::Overlay FullScreen::overlayNow() {
  engine::Overlay overlay;
  overlay.title = content_.title;
  overlay.body = content_.body;
  overlay.color = content_.color;
  const int left = countdownLeft();
  if (left > 0) overlay.corner = content_.countdownLabel + " " + std::to_string(left) + " s";
  for (const auto& button : content_.buttons) {
    if (button.closes && left > 0) continue;
    // The label is copied into the callback, so it does not depend on content_ staying the same.
    overlay.buttons.push_back({button.label, [this, label = button.label] {
                                 std::lock_guard lock(pressMutex_);
                                 pressed_.push_back(label);
                               }});
  }
  return overlay;
}

void FullScreen::tick() {
  if (!isShowing()) return;
  shownSeconds_ += engine::Time::unscaledDeltaTime();
  // Redrawn only when the whole second changes; the step to 0 also brings in the closing buttons.
  if (const int left = countdownLeft(); left != shownCountdown_) {
    shownCountdown_ = left;
    engine::Overlays::current().Update(overlay_, overlayNow());
  }
  std::vector<std::string> pressed;
  {
    std::lock_guard lock(pressMutex_);
    // Swapped out so handlers run without the lock; a press made meanwhile waits for the next
    // tick.
    pressed.swap(pressed_);
  }
  for (const auto& label : pressed) {
    bool closes = true;
    for (const auto& b : content_.buttons)
      if (b.label == label) closes = b.closes;
    // Returning drops later presses of the same batch, which belong to a screen now gone.
    if (closes) return close(label);
    if (onButton_) onButton_(label);
  }
  // The empty label tells the owner that no button was pressed.
  if (AutoClose() && shownSeconds_ >= content_.seconds) close("");
}

void FullScreen::close(const std::string& button) {
  engine::Overlays::current().Hide(overlay_);
  overlay_ = 0;
  // Moved out first: the handler may present the next one.
  auto onClosed = std::move(onClosed_);
  onButton_ = nullptr;
  // Called without a null test, unlike onButton_, so present needs a real onClosed.
  onClosed({button, shownSeconds_});
}

}  // namespace sdk
