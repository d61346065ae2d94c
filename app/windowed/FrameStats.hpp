#pragma once
// Frames per second, the time a frame's work takes (without the pacing
// sleep) on average and at worst, over each second, for the window title
// and the --stats lines on stderr; and what the frames cost the GPU on
// average over that second: draw calls and shaded fragments per pixel.

#include <optional>
#include <string>

namespace homeday {

class FrameStats {
 public:
  // A frame took `frameSeconds` in all and `workSeconds` of work; returns a
  // fresh summary when a second has gone by since the last one.
  std::optional<std::string> add(double frameSeconds, double workSeconds);
  // A frame's draw calls and, where known, its fragments per pixel.
  void addDrawing(int draws, std::optional<double> fragmentsPerPixel);
  // The last second's drawing, once add returned its summary; empty when
  // no frame reported any.
  const std::string& drawing() const { return drawing_; }

 private:
  static constexpr double kWindow = 1.0;
  double elapsed_ = 0, work_ = 0, worst_ = 0;
  int frames_ = 0;
  long long draws_ = 0;
  int drawnFrames_ = 0;
  double fragments_ = 0;
  int fragmentFrames_ = 0;
  std::string drawing_;
};

}  // namespace homeday
