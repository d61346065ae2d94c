#pragma once
// Screen capture. CaptureScreenshot("gameshot.png") writes the next drawn
// frame as a PNG into the data folder; Capture(path) draws the current state
// now and writes it to an explicit path (the scenario runner's screenshots).
//
// Pictures come from a FrameSource: the windowed renderer, or an off-screen
// one made on first use where no window exists. Where no GL context can be
// had, capture fails with a logged error and no file.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Draws the world as it is now and reads the picture back; false with
  // `error` set when it cannot.
  virtual bool grab(Bitmap& out, std::string& error) = 0;
};

class ScreenCapture {
 public:
  // Queues a capture into the data folder, written after this frame is
  // drawn; an earlier file of that name is overwritten. False (and logged)
  // when the name would leave the data folder or nothing can draw a frame.
  static bool CaptureScreenshot(const std::string& filename);
  // Draws and writes now.
  static bool Capture(const std::filesystem::path& path, std::string& error);

  // The windowed renderer installs itself; null removes it.
  static void SetFrameSource(FrameSource* source);
  // Where no source is installed, this makes one on first use (the
  // off-screen GL renderer); it returns null with `error` set when it cannot.
  using SourceFactory = std::function<std::unique_ptr<FrameSource>(std::string& error)>;
  static void SetFallbackFactory(SourceFactory factory);

  // The path a capture of `filename` is written to; empty with `error` set
  // for a name that is empty, absolute or climbs out of the data folder.
  static std::filesystem::path ResolveInDataFolder(const std::string& filename, std::string& error);
};

}  // namespace engine
