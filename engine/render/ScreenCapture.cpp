/*
 * Writes frames to PNG files, either at once through Capture or queued by CaptureScreenshot until
 * PendingCaptures flushes in the Render phase. Both ways end in Capture, which takes its picture
 * from whatever Source picks. The installed source, the fallback and its factory live in one
 * function-local static that the setters change, and no lock guards it.
 */
#include "engine/render/ScreenCapture.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/DataFolder.hpp"

namespace engine {
namespace {

struct CaptureState {
  FrameSource* installed = nullptr;
  ScreenCapture::SourceFactory factory;
  std::unique_ptr<FrameSource> fallback;
  std::string fallbackError;  // why the fallback could not be made (tried once)
};

CaptureState& State() {
  static CaptureState state;
  return state;
}

// An installed source wins over the fallback, even one already made. The factory runs once: a
// non-empty fallbackError marks a failed try, and later calls just return that text.
FrameSource* Source(std::string& error) {
  CaptureState& s = State();
  if (s.installed) return s.installed;
  if (s.fallback) return s.fallback.get();
  if (!s.factory) {
    error = "no renderer is running and no off-screen renderer is available";
    return nullptr;
  }
  if (s.fallbackError.empty()) {
    s.fallback = s.factory(s.fallbackError);
    // Without some text here a silent failure would look untried, and the factory would run again
    // on every capture.
    if (!s.fallback && s.fallbackError.empty()) s.fallbackError = "the off-screen renderer failed";
  }
  error = s.fallbackError;
  return s.fallback.get();
}

// Captures asked for during a frame, written once the frame is drawn.
class PendingCaptures final : public Service {
 public:
  PendingCaptures() {
    // The lambda holds this, so the object must outlive the registered system.
    World::current().addSystem(
        Phase::Render, [this] { flush(); }, kAfterDrawing);
  }
  void add(std::filesystem::path path) { paths_.push_back(std::move(path)); }

 private:
  static constexpr int kAfterDrawing = 1000;
  void flush() {
    // The list is taken out first, so a capture requested while these are being written waits for
    // the next flush instead of changing the vector under the loop.
    auto paths = std::move(paths_);
    paths_.clear();
    for (const auto& path : paths) {
      std::string error;
      if (ScreenCapture::Capture(path, error))
        Log::Info("screen capture saved to " + path.string());
      else
        Log::Error("screen capture to " + path.string() + " failed: " + error);
    }
  }
  std::vector<std::filesystem::path> paths_;
};

}  // namespace

std::filesystem::path ScreenCapture::ResolveInDataFolder(const std::string& filename,
                                                         std::string& error) {
  // Normalising first folds inner steps: "a/../b.png" becomes "b.png" and passes, while
  // "a/../../b.png" becomes "../b.png" and is refused by its first part. "shots/" is refused for
  // having no file name.
  const std::filesystem::path name = std::filesystem::path(filename).lexically_normal();
  if (filename.empty() || name.has_root_path() || name.empty() || *name.begin() == ".." ||
      name == "." || !name.has_filename()) {
    error = "\"" + filename + "\" is not a file name inside the data folder";
    return {};
  }
  std::error_code ec;
  const std::filesystem::path folder = EnsureDataFolder(ec);
  if (ec) {
    error = "cannot create the data folder " + folder.string() + ": " + ec.message();
    return {};
  }
  return folder / name;
}

bool ScreenCapture::CaptureScreenshot(const std::string& filename) {
  std::string error;
  std::filesystem::path path = ResolveInDataFolder(filename, error);
  // Checked at request time so the caller learns of a missing source now; this may already create
  // the fallback.
  if (!path.empty() && !Source(error)) path.clear();
  if (path.empty()) {
    Log::Error("CaptureScreenshot(\"" + filename + "\"): " + error);
    return false;
  }
  World::current().service<PendingCaptures>().add(std::move(path));
  return true;
}

bool ScreenCapture::Capture(const std::filesystem::path& path, std::string& error) {
  FrameSource* source = Source(error);
  if (!source) return false;
  Bitmap image;
  if (!source->grab(image, error)) return false;
  std::error_code ec;
  // The error code keeps this call from throwing and is not read; the result comes from WritePng.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return WritePng(image, path, error);
}

void ScreenCapture::SetFrameSource(FrameSource* source) {
  State().installed = source;
}

void ScreenCapture::SetFallbackFactory(SourceFactory factory) {
  CaptureState& s = State();
  s.factory = std::move(factory);
  // Dropping the old fallback and its error gives the new factory its own first try.
  s.fallback.reset();
  s.fallbackError.clear();
}

}  // namespace engine
