#include "engine/scene/Assets.hpp"

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path& Folder() {
  static std::filesystem::path folder = [] {
    if (const char* env = std::getenv("HOMEDAY_ASSETS")) return std::filesystem::path(env);
    return std::filesystem::path(HOMEDAY_ASSETS_DIR);
  }();
  return folder;
}
}  // namespace

std::filesystem::path AssetsFolder() {
  return Folder();
}
void SetAssetsFolder(std::filesystem::path folder) {
  Folder() = std::move(folder);
}

}  // namespace engine
