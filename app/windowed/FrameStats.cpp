/*
 * Sums frames until their time fills the window, then returns one summary and starts again from
 * zero.
 */
#include "app/windowed/FrameStats.hpp"

#include <algorithm>
#include <cstdio>

namespace homeday {

std::optional<std::string> FrameStats::add(double frameSeconds, double workSeconds) {
  elapsed_ += frameSeconds;
  work_ += workSeconds;
  worst_ = std::max(worst_, workSeconds);
  ++frames_;
  if (elapsed_ < kWindow) return std::nullopt;
  char text[96];
  // The count was raised above, so it is at least 1 here; 64 frames of 1/64 s give 64.0 fps.
  std::snprintf(text, sizeof text, "%.1f fps, %.2f ms per frame, %.2f ms at worst",
                frames_ / elapsed_, 1000 * work_ / frames_, 1000 * worst_);
  elapsed_ = work_ = worst_ = 0;
  frames_ = 0;
  return std::string(text);
}

}  // namespace homeday
