#include "sdk/core/FullScreen.hpp"

#include <atomic>

#include "engine/core/Time.hpp"
#include "engine/render/Overlay.hpp"
#include "sdk/core/Dispatcher.hpp"

namespace sdk {

namespace {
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
  engine::Overlay overlay{content.title, content.body, {}, {}};
  for (const auto& button : content.buttons)
    overlay.buttons.push_back({button.label, [this, label = button.label] {
                                 std::lock_guard lock(pressMutex_);
                                 pressed_.push_back(label);
                               }});
  {
    std::lock_guard lock(pressMutex_);
    pressed_.clear();
  }
  content_ = std::move(content);
  onButton_ = std::move(onButton);
  onClosed_ = std::move(onClosed);
  shownSeconds_ = 0;
  overlay_ = engine::Overlays::current().Show(std::move(overlay));
  return true;
}

void FullScreen::tick() {
  if (!isShowing()) return;
  shownSeconds_ += engine::Time::unscaledDeltaTime();
  std::vector<std::string> pressed;
  {
    std::lock_guard lock(pressMutex_);
    pressed.swap(pressed_);
  }
  for (const auto& label : pressed) {
    bool closes = true;
    for (const auto& b : content_.buttons)
      if (b.label == label) closes = b.closes;
    if (closes) return close(label);
    if (onButton_) onButton_(label);
  }
  if (AutoClose() && shownSeconds_ >= content_.seconds) close("");
}

void FullScreen::close(const std::string& button) {
  engine::Overlays::current().Hide(overlay_);
  overlay_ = 0;
  // Moved out first: the handler may present the next one.
  auto onClosed = std::move(onClosed_);
  onButton_ = nullptr;
  onClosed({button, shownSeconds_});
}

}  // namespace sdk
