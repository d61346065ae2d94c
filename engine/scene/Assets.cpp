/*
 * Keeps the path of the assets folder in one static and builds the paths of JSON files below it,
 * after checking the name.
 */
#include "engine/scene/Assets.hpp"

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path& Folder() {
  // Set up on first use, so later changes to the environment variable have no effect.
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

std::filesystem::path AssetFile(const std::string& kind, const std::string& name,
                                std::string& error) {
  const std::filesystem::path relative(name);
  const bool climbs = [&] {
    // Normalising first keeps harmless names: "a/../x" becomes "x" and passes, "a/../../x" becomes
    // "../x" and is refused.
    for (const auto& part : relative.lexically_normal())
      if (part == "..") return true;
    return false;
  }();
  if (name.empty() || relative.has_root_path() || climbs) {
    error = "\"" + name + "\" does not name a file inside " + (AssetsFolder() / kind).string() +
            ": names are relative and may not climb out with .. (--assets names another "
            "assets folder)";
    return {};
  }
  return AssetsFolder() / kind / (name + ".json");
}

}  // namespace engine
