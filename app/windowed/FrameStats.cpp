/*
 * Sums frame times and draw counts until at least kWindow seconds have passed, then turns them
 * into text and starts again from zero. A frame's addDrawing has to come before its add, or its
 * draws count in the next window.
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
  std::snprintf(text, sizeof text, "%.1f fps, %.2f ms per frame, %.2f ms at worst",
                frames_ / elapsed_, 1000 * work_ / frames_, 1000 * worst_);
  elapsed_ = work_ = worst_ = 0;
  frames_ = 0;
  drawing_.clear();
  if (drawnFrames_ > 0) {
    char drawing[96];
    if (fragmentFrames_ > 0)
      std::snprintf(drawing, sizeof drawing, "%.1f draws, %.2f fragments per pixel",
                    double(draws_) / drawnFrames_, fragments_ / fragmentFrames_);
    else
      std::snprintf(drawing, sizeof drawing, "%.1f draws", double(draws_) / drawnFrames_);
    drawing_ = drawing;
  }
  draws_ = drawnFrames_ = fragmentFrames_ = 0;
  fragments_ = 0;
  return std::string(text);
}

void FrameStats::addDrawing(int draws, std::optional<double> fragmentsPerPixel) {
  draws_ += draws;
  ++drawnFrames_;
  // A frame without a fragment count stays out of fragmentFrames_, so it does not lower the
  // average: 2, none and 4 give 3.00.
  if (!fragmentsPerPixel) return;
  fragments_ += *fragmentsPerPixel;
  ++fragmentFrames_;
}

}  // namespace homeday
