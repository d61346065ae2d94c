#pragma once
// Frames per second and the time a frame's work takes (without the pacing
// sleep), averaged over half a second, for the window title.

#include <optional>
#include <string>

namespace homeday {

class FrameStats {
 public:
  // A frame took `frameSeconds` in all and `workSeconds` of work; returns a
  // fresh summary when half a second has gone by since the last one.
  std::optional<std::string> add(double frameSeconds, double workSeconds);

 private:
  static constexpr double kWindow = 0.5;
  double elapsed_ = 0, work_ = 0;
  int frames_ = 0;
};

}  // namespace homeday
