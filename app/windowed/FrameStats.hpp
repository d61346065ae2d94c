#pragma once
// Frames per second, the time a frame's work takes (without the pacing
// sleep) on average and at worst, over each second, for the window title
// and the --stats lines on stderr.

#include <optional>
#include <string>

namespace homeday {

class FrameStats {
 public:
  // A frame took `frameSeconds` in all and `workSeconds` of work; returns a
  // fresh summary when a second has gone by since the last one.
  std::optional<std::string> add(double frameSeconds, double workSeconds);

 private:
  static constexpr double kWindow = 1.0;
  double elapsed_ = 0, work_ = 0, worst_ = 0;
  int frames_ = 0;
};

}  // namespace homeday
