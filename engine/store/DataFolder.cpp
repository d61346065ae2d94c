/*
 * Works out where player data goes and creates that folder on demand. The path is computed afresh
 * on each call, so a new override or environment value affects the next lookup. The override is
 * the only shared state, and one mutex guards it.
 */
#include "engine/store/DataFolder.hpp"

#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex& overrideMutex() {
  static std::mutex m;
  return m;
}

std::filesystem::path& overrideFolder() {
  static std::filesystem::path folder;
  return folder;
}

// Non-empty environment variable, or nullptr.
const char* env(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? value : nullptr;
}

}  // namespace

void SetDataFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(overrideMutex());
  overrideFolder() = folder;
}

std::filesystem::path DataFolder() {
  {
    std::lock_guard lock(overrideMutex());
    // The path is copied out while the lock is held; the block then releases it before the
    // environment is read.
    if (!overrideFolder().empty()) return overrideFolder();
  }
  if (const char* xdg = env("XDG_DATA_HOME")) {
    std::filesystem::path base(xdg);
    // A relative value falls through to HOME: with HOME=/home/u the result is
    // /home/u/.local/share/homeday.
    if (base.is_absolute()) return base / "homeday";
  }
  if (const char* home = env("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "homeday";
  }
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return (ec ? std::filesystem::path(".") : cwd) / "homeday-data";
}

std::filesystem::path EnsureDataFolder(std::error_code& error) {
  error.clear();
  std::filesystem::path folder = DataFolder();
  // An existing folder is not an error, so callers check the error code.
  std::filesystem::create_directories(folder, error);
  return folder;
}

std::filesystem::path EnsureDataFolder() {
  std::error_code error;
  std::filesystem::path folder = EnsureDataFolder(error);
  if (error) {
    throw std::filesystem::filesystem_error("cannot create the data folder", folder, error);
  }
  return folder;
}

}  // namespace engine
