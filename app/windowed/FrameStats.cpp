#include "app/windowed/FrameStats.hpp"

#include <cstdio>

namespace homeday {

std::optional<std::string> FrameStats::add(double frameSeconds, double workSeconds) {
  elapsed_ += frameSeconds;
  work_ += workSeconds;
  ++frames_;
  if (elapsed_ < kWindow) return std::nullopt;
  char text[96];
  std::snprintf(text, sizeof text, "%.1f fps, %.2f ms per frame", frames_ / elapsed_,
                1000 * work_ / frames_);
  elapsed_ = work_ = 0;
  frames_ = 0;
  return std::string(text);
}

}  // namespace homeday
