#pragma once
// The size of the game's screen in pixels. Headless runs keep 1280x720; the
// window sets its drawable size whenever it changes. It belongs to the
// process, not to a World, so a world restart keeps the window's size.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  // Screen points, a phone's density-independent units: the short side is
  // this many points long at any size (2 pixels a point on a 720-pixel side).
  static constexpr float kShortSidePoints = 360;

  static int width();
  static int height();
  // Sizes below 1 pixel are refused with an error and leave the size as it was.
  static void SetSize(int width, int height);
};

}  // namespace engine
