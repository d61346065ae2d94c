// The dependency rules of the source tree, checked on every include line:
// the engine knows nothing above it, the kits and SDK stand-ins know the
// engine, and inside game/ the modules point one way (core at the bottom,
// services, arena and family on it, world on family, shell on top).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The module a path belongs to: "engine", "kits", "sdk", "game/<name>" or "app".
std::string ModuleOf(const std::string& path) {
  const auto slash = path.find('/');
  const std::string top = path.substr(0, slash);
  if (top != "game" || slash == std::string::npos) return top;
  const auto next = path.find('/', slash + 1);
  return path.substr(0, next);
}

// What each module may include besides itself.
const std::map<std::string, std::set<std::string>>& Allowed() {
  static const std::set<std::string> base = {"engine"};
  static const std::set<std::string> below_game = {"engine", "kits", "sdk"};
  static const std::map<std::string, std::set<std::string>> rules = [] {
    std::map<std::string, std::set<std::string>> r;
    r["engine"] = base;
    r["kits"] = base;
    r["sdk"] = base;
    auto game = [&](std::initializer_list<const char*> more) {
      std::set<std::string> s = below_game;
      s.insert("game/core");
      for (const char* m : more) s.insert(m);
      return s;
    };
    r["game/core"] = game({});
    r["game/services"] = game({});
    r["game/arena"] = game({});
    r["game/family"] = game({});
    r["game/world"] = game({"game/family"});
    r["game/shell"] = game({"game/services", "game/arena", "game/family", "game/world"});
    return r;
  }();
  return rules;
}

struct Violation {
  std::string file;
  int line;
  std::string include;
};

std::vector<Violation> Check(const fs::path& root) {
  static const std::regex includeLine(R"(^\s*#\s*include\s+"([^"]+)\")");
  std::vector<Violation> out;
  for (const char* top : {"engine", "kits", "sdk", "game"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".hpp") continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      const std::string from = ModuleOf(rel);
      const auto rules = Allowed().find(from);
      std::ifstream in(entry.path());
      std::string text;
      int number = 0;
      while (std::getline(in, text)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(text, m, includeLine)) continue;
        const std::string target = m[1];
        if (target.find('/') == std::string::npos) continue;  // a neighbour header
        const std::string to = ModuleOf(target);
        if (!fs::exists(root / target)) continue;  // a library's own header
        if (to == from) continue;
        if (rules == Allowed().end() || !rules->second.count(to))
          out.push_back({rel, number, target});
      }
    }
  }
  return out;
}

TEST(IncludeRulesTest, EveryIncludePointsDownTheModuleGraph) {
  const auto violations = Check(HOMEDAY_SOURCE_DIR);
  for (const Violation& v : violations)
    ADD_FAILURE() << v.file << ":" << v.line << ": includes " << v.include
                  << ", which its module may not depend on";
}

TEST(IncludeRulesTest, ModulesAreNamedByTheirFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"engine/core/World.hpp", "engine"},
      {"game/world/Door.hpp", "game/world"},
      {"game/core/StoreKeys.hpp", "game/core"},
      {"sdk/ads/MobileAds.hpp", "sdk"},
  };
  for (const auto& [path, module] : cases) EXPECT_EQ(ModuleOf(path), module) << path;
}

}  // namespace
