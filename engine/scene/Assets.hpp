#pragma once
#include <filesystem>

namespace engine {

// The folder holding scenes/, templates/, bots/ and generated media.
std::filesystem::path AssetsFolder();
void SetAssetsFolder(std::filesystem::path folder);

}  // namespace engine
