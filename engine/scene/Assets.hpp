#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The folder holding scenes/, templates/, bots/ and generated media.
std::filesystem::path AssetsFolder();
void SetAssetsFolder(std::filesystem::path folder);

// The file of a scene or template named in data or a script: <assets>/<kind>/<name>.json.
// Names are relative paths that stay inside that folder; an absolute name or one that climbs
// out ("../x") is refused: `error` then says why and the result is empty.
std::filesystem::path AssetFile(const std::string& kind, const std::string& name,
                                std::string& error);

}  // namespace engine
