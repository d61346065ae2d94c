#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.hpp"

namespace engine::testing {
namespace {

struct BadCase {
  const char* what;
  const char* json;
  const char* problem;  // expected "path: reason" text (without the file)
};

const BadCase kCases[] = {
    {"syntax", R"({"objects": [ {"name": "A",, } ]})", "line 1 column 28: syntax error"},
    {"no objects", R"({"things": []})", "objects: a scene file needs an \"objects\" array"},
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Dor"}]}]})",
     "A.Dor: unknown component type"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "sped": 1}]}]})",
     "A.Door.sped: unknown field of Door"},
    {"wrong type",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Door", "speed": "fast"}]}]}]})",
     "A.B.Door.speed: expected a number, got \"fast\""},
    {"dangling reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "frame": "@Nowhere"}]}]})",
     "A.Door.frame: no object \"Nowhere\" in this file"},
    {"wrong reference type",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "partner": "@B"}]}, {"name": "B"}]})",
     "A.Door.partner: 'B' is not a Door"},
    {"bad record field",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "path": [{"label": "x"}, {"at": [1, 2]}]}]}]})",
     "A.Door.path.[1].at: expected [x, y, z], got [1,2]"},
    {"bad binding",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "onOpen": [{"target": "@A:Door", "method": "Slam"}]}]}]})",
     "A.Door.onOpen.[0]: Door on 'A' has no operation Slam"},
    {"ambiguous name",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "frame": "@B"}]}, {"name": "B"}, {"name": "B"}]})",
     "A.Door.frame: \"@B\" is ambiguous"},
    {"missing template", R"({"objects": [{"template": "Nope"}]})",
     "Nope.template: template \"Nope\" cannot be built"},
    {"bad override", R"({"objects": [{"template": "Doorway", "set": {"Door.colour": 1}}]})",
     "Doorway.set.Door.colour: unknown field of Door"},
    {"bad colour",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "tint": "#ggg000"}]}]})",
     "A.Door.tint: expected a colour"},
};

class BadFileTest : public SceneTest {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("homeday-badfiles-" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::copy(std::filesystem::path(FIXTURES_DIR) / "templates", dir / "templates");
    SetAssetsFolder(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path write(const std::string& name, const char* json) {
    const auto path = dir / "scenes" / (name + ".json");
    std::ofstream(path) << json;
    return path;
  }
};

TEST_F(BadFileTest, EveryProblemIsReportedWithFileAndPath) {
  for (const BadCase& c : kCases) {
    const auto path = write("Bad", c.json);
    const auto problems = ValidateFiles({path});
    ASSERT_FALSE(problems.empty()) << c.what;
    bool found = false;
    std::string all;
    for (const auto& p : problems) {
      all += p.str() + "\n";
      EXPECT_EQ(p.str().rfind(path.string(), 0) == 0 || p.file.find("templates/") == 0, true)
          << "the problem names its file: " << p.str();
      if (p.str().find(c.problem) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.problem << "\" in\n" << all;
  }
}

TEST_F(BadFileTest, SeveralProblemsInOneFileAreAllListed) {
  const auto path = write("Bad", R"({"objects": [
    {"name": "A", "components": [{"type": "Door", "speed": "x", "label": 3}, {"type": "Nope"}]}]})");
  const auto problems = ValidateFiles({path});
  EXPECT_EQ(problems.size(), 3u);
}

TEST_F(BadFileTest, ABrokenSceneNeverHalfLoadsAndTheCurrentSceneStays) {
  std::ofstream(dir / "scenes" / "Good.json")
      << R"({"objects": [{"name": "Keep", "components": [{"type": "Door"}]}]})";
  SceneManager::get().LoadSceneNow("Good");
  const int awakesBefore = Door::awakes;
  write("Broken", R"({"objects": [{"name": "Half", "components": [{"type": "Door"}]},
                                  {"name": "Bad", "components": [{"type": "Door", "speed": "x"}]}]})");
  EXPECT_THROW(SceneManager::get().LoadSceneNow("Broken"), LoadError);
  SceneManager::get().LoadScene("Broken");
  frames(2);
  EXPECT_EQ(SceneManager::get().GetActiveScene().name(), "Good");
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_EQ(GameObject::Find("Half"), nullptr);
  EXPECT_EQ(Door::awakes, awakesBefore) << "nothing of the broken file woke up";
  EXPECT_FALSE(errors.empty());
  auto op = SceneManager::get().LoadSceneAsync("Broken");
  frames(3);
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(op->isDone);
}

}  // namespace
}  // namespace engine::testing
