#pragma once
// The command line of `homeday`.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace homeday {

// "--autoplay family all": the seven levels one after the other.
inline constexpr int kAllFamilyLevels = -1;

struct Options {
  bool help = false;
  bool headless = false;  // --headless
  bool window = false;    // --window WxH was given
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool stats = false;
  double slowMotion = 1;    // --slow-motion F: game time at F of real time in the window
  bool transcript = false;  // human-readable transcript instead of JSON lines
  std::uint64_t seed = 1;
  std::optional<std::string> dataDir, profile, assets, scenario;
  std::optional<std::string> media;  // --media FILE: the media module, if not next to the program
  bool keepData = false;             // --keep-data: a tool run's temporary data folder is kept
  bool verbose = false;  // --verbose: the SDK stand-ins' messages in the readable transcript
  std::optional<std::string> autoplayMode;        // "family" or "arena"
  int autoplayCount = 0;                          // kAllFamilyLevels: "--autoplay family all"
  std::optional<std::pair<int, int>> arenaCheck;  // --arena-check FROM TO
  std::optional<int> strayLevel;                  // --stray family N; kAllFamilyLevels: all
  int checkSeeds = 5;                             // --seeds K (--arena-check, --stray)
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::vector<std::string> validate;  // --validate FILE...
};

class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace homeday
