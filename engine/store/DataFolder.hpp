#pragma once
// Where the game keeps the player's data (prefs, saves).
//
// Resolution order:
//   1. the folder given to SetDataFolder() (the app's --data-dir),
//   2. $XDG_DATA_HOME/homeday   (only if XDG_DATA_HOME is an absolute path, as the XDG
//   base-directory rules require),
//   3. $HOME/.local/share/homeday,
//   4. <current directory>/homeday-data   (no HOME at all: containers, odd CI setups).
//
// DataFolder() only computes the path; creating it is EnsureDataFolder()'s job.
// Only the standard library is used.

#include <filesystem>
#include <system_error>

namespace engine {

// Overrides the data folder for the rest of the process. An empty path restores the default
// resolution. Thread-safe.
void SetDataFolder(const std::filesystem::path& folder);

// The data folder (see the resolution order above). Does not touch the file system.
std::filesystem::path DataFolder();

// Creates DataFolder() (and its parents) if needed and returns it.
// Throws std::filesystem::filesystem_error if it cannot be created.
std::filesystem::path EnsureDataFolder();

// Same, without throwing: on failure `error` is set and the (uncreated) path is still returned.
std::filesystem::path EnsureDataFolder(std::error_code& error);

}  // namespace engine
