/*
 * Keeps the screen size in two process-wide variables that start at the defaults and change only
 * through SetSize.
 */
#include "engine/input/Screen.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
  return gWidth;
}
int Screen::height() {
  return gHeight;
}

void Screen::SetSize(int width, int height) {
  // Both sides are checked before either is stored, so 800x0 leaves the old width too.
  if (width < 1 || height < 1) {
    Log::Error("Screen::SetSize: refused a size of " + std::to_string(width) + "x" +
               std::to_string(height) + " pixels");
    return;
  }
  gWidth = width;
  gHeight = height;
}

}  // namespace engine
