/*
 * Writes broken, oversized and unreadable JSON files and checks that the scene loader refuses them
 * with a message naming the fault, while the running scene stays as it was. The fixture rebuilds a
 * temporary assets folder for each test and removes it afterwards. Five tests hand written paths
 * to ValidateFiles and examine the problems it returns. The other two go through SceneManager,
 * whose queued and asynchronous loads need frames() to run before their outcome can be read.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.hpp"

namespace engine::testing {
namespace {

// One row of the table below: what labels a failure, json becomes the whole file, and problem is
// matched as a substring, so it may be just part of the message.
struct BadCase {
  const char* what;
  const char* json;
  const char* problem;  // expected "path: reason" text (without the file)
};

// In the syntax row, column 28 is the second comma, counting from 1. 1e400 is too big for a double
// and fails while parsing, so that row expects no object path; 1e300 fits a double but not a
// float. 4294967296 is 2^32, which cut to 32 bits would become 0 and pass as a valid layer.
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
    {"switch not a boolean",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "enabled": 1}]}]})",
     "A.Door.enabled: expected true or false"},
    {"fields not an object",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": 1}]}]})",
     "A.Door.fields: expected an object"},
    {"bad colour",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "tint": "#ggg000"}]}]})",
     "A.Door.tint: expected a colour"},
    {"number past a double",
     R"({"objects": [{"name": "A", "transform": {"position": [1e400, 0, 0]}}]})",
     "number overflow parsing '1e400'"},
    {"number past a float",
     R"({"objects": [{"name": "A", "transform": {"position": [1e300, 0, 0]}}]})",
     "A.transform.position: expected a number within the range of a float, got 1e+300"},
    {"integer past an int",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "openings": 4294967296}]}]})",
     "A.Door.openings: expected an integer from -2147483648 to 2147483647, got 4294967296"},
    {"huge whole number",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "openings": 1e300}]}]})",
     "A.Door.openings: expected an integer from -2147483648 to 2147483647"},
    {"layer past 31", R"({"objects": [{"name": "A", "layer": 4294967296}]})",
     "A.layer: expected a layer from 0 to 31, got 4294967296"},
    {"negative layer", R"({"objects": [{"name": "A", "layer": -1}]})",
     "A.layer: expected a layer from 0 to 31, got -1"},
    {"template climbing out", R"({"objects": [{"template": "../scenes/Bad"}]})",
     "\"../scenes/Bad\" does not name a file inside"},
    {"absolute template", R"({"objects": [{"template": "/etc/passwd"}]})",
     "\"/etc/passwd\" does not name a file inside"},
    {"template reference climbing out",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "spawn": "$../../x"}]}]})",
     "A.Door.spawn: template \"../../x\" cannot be built"},
};

// A value nested `depth` levels deep: [[[...]]].
std::string Nested(std::size_t depth) {
  // Nested(2) gives "[[]]": the innermost array is empty.
  return std::string(depth, '[') + std::string(depth, ']');
}

class BadFileTest : public SceneTest {
 protected:
  // The process id keeps test processes running side by side apart. Tests within one process share
  // this path, so they depend on SetUp clearing it.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("homeday-badfiles-" + std::to_string(::getpid()));
  void SetUp() override {
    // A killed run leaves its folder behind and process ids get reused; leftover templates would
    // make the copy below fail on files that already exist.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    // Copied rather than used in place, because the budget test adds thousands of templates of its
    // own to this folder.
    std::filesystem::copy(std::filesystem::path(FIXTURES_DIR) / "templates", dir / "templates");
    SetAssetsFolder(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Replaces any earlier file of that name, so a loop can reuse one name. The temporary stream
  // dies at the end of its statement, which flushes and closes the file before anyone reads it.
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
      // rfind from position 0 matches only at the start, so this asks whether the message begins
      // with the scene's path. A problem may instead lie in a template's own file, hence the
      // second choice.
      EXPECT_EQ(p.str().rfind(path.string(), 0) == 0 || p.file.find("templates/") == 0, true)
          << "the problem names its file: " << p.str();
      if (p.str().find(c.problem) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.problem << "\" in\n" << all;
  }
}

// Templates and scenes stay within a budget: a file that would make too many objects, nest its
// templates too deep or carry too many components fails with one clear problem, and a file full
// of problems reports a bounded list (it used to take gigabytes and print a 146 MB error).
TEST_F(BadFileTest, FilesPastTheBudgetFailWithOneShortProblem) {
  auto templ = [&](const std::string& name, const std::string& json) {
    std::ofstream(dir / "templates" / (name + ".json")) << json;
  };
  // Each of 22 templates instances the next twice: 4 million objects.
  for (int i = 0; i < 22; ++i)
    templ("Twice" + std::to_string(i), R"({"name": "T", "children": [{"template": "Twice)" +
                                           std::to_string(i + 1) + R"("}, {"template": "Twice)" +
                                           std::to_string(i + 1) + R"("}]})");
  // Twice0 to Twice22 nest 23 deep, below the limit of 32, so the object count has to be what
  // stops them: 2^22 = 4,194,304 leaves against 100,000.
  templ("Twice22", R"({"name": "Leaf"})");
  // 5,000 templates, each instancing the next once.
  for (int i = 0; i < 5000; ++i)
    templ("Chain" + std::to_string(i),
          R"({"name": "C", "children": [{"template": "Chain)" + std::to_string(i + 1) + R"("}]})");
  // The chain makes about 5,000 objects, far below the object limit, so this case tests the
  // nesting limit alone.
  templ("Chain5000", R"({"name": "End"})");
  std::string manyComponents = R"({"objects": [{"name": "A", "components": [)";
  for (int i = 0; i < 200000; ++i) manyComponents += std::string(i ? "," : "") + R"({"type": "X"})";
  manyComponents += "]}]}";
  // A thousand objects with one bad layer each: the expected "900 more" means 100 are listed in
  // full, plus one closing line.
  std::string manyProblems = R"({"objects": [)";
  for (int i = 0; i < 1000; ++i)
    manyProblems += std::string(i ? "," : "") + R"({"name": "A", "layer": -1})";
  manyProblems += "]}";

  const struct {
    const char* what;
    std::string json;
    const char* problem;
  } cases[] = {
      {"doubling templates", R"({"objects": [{"template": "Twice0"}]})",
       "makes more than 100000 objects"},
      {"a long chain of templates", R"({"objects": [{"template": "Chain0"}]})",
       "templates nest more than 32 deep"},
      {"200,000 components", manyComponents, "200000 components, at most 256 on one object"},
      {"a thousand problems", manyProblems, "... and 900 more problems"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = write("Budget", c.json.c_str());
    std::string all;
    const auto problems = ValidateFiles({path});
    for (const auto& p : problems) all += p.str() + "\n";
    EXPECT_NE(all.find(c.problem), std::string::npos) << c.problem << " in\n"
                                                      << all.substr(0, 4000);
    EXPECT_LE(problems.size(), kMaxProblems + 1);
    // A short list can still hold one enormous message, so the total text is bounded as well.
    EXPECT_LT(all.size(), 100000u);
  }
}

// Nesting deep enough to overflow the stack of anything that walks it recursively is refused
// while the file is read, naming the field; the limit leaves ordinary nesting alone.
TEST_F(BadFileTest, DeepNestingIsRefusedWithItsField) {
  // The first two rows expect JSON keys rather than object names, because the refusal comes while
  // the text is read. A bare array has no key, so its text starts with the colon. In the last row
  // five levels surround the value, and 5 + 120 = 125 stays under 128, so the ordinary type check
  // answers.
  const struct {
    std::string json;
    const char* problem;  // empty: loads
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": )" + Nested(200000) +
           "}]}]}",
       "objects.components.label: too deeply nested (more than 128 levels)"},
      {R"({"objects": [{"template": "Doorway", "set": {"Door.label": )" + Nested(150000) + "}}]}",
       "objects.set.Door.label: too deeply nested"},
      {Nested(100000), ": too deeply nested"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "path": )" + Nested(120) +
           "}]}]}",
       "A.Door.path"},  // deep but allowed: only the field's own type is wrong
  };
  for (const auto& c : cases) {
    const auto path = write("Deep", c.json.c_str());
    std::string all;
    for (const auto& p : ValidateFiles({path})) all += p.str() + "\n";
    EXPECT_NE(all.find(c.problem), std::string::npos) << c.problem << " in\n" << all;
  }
}

// A file that cannot be read at all (a number out of range, a name outside the assets folder)
// fails the load it was asked for, every way a load is asked for, and the game goes on in the
// scene it had.
TEST_F(BadFileTest, AnUnreadableSceneFailsItsLoadAndTheManagerCarriesOn) {
  std::ofstream(dir / "scenes" / "Good.json")
      << R"({"objects": [{"name": "Keep", "components": [{"type": "Door"}]}]})";
  write("Overflow",
        R"({"objects": [{"name": "A", "components": [{"type": "Door", "speed": 1e400}]}]})");
  // A real, valid file one level above scenes: loading ../Outside must fail because of its name,
  // not because nothing is there.
  std::ofstream(dir / "Outside.json") << R"({"objects": [{"name": "Outsider"}]})";
  SceneManager::get().LoadSceneNow("Good");
  for (const char* name : {"Overflow", "../Outside", "/etc/hostname", "Missing"}) {
    EXPECT_THROW(SceneManager::get().LoadSceneNow(name), LoadError) << name;
    // Unlike LoadSceneNow, this and the asynchronous form must not throw here; the frames below
    // let them run and fail.
    SceneManager::get().LoadScene(name);
    auto op = SceneManager::get().LoadSceneAsync(name);
    frames(3);
    // isDone has to be set on failure too, or code waiting for the operation would wait for ever.
    EXPECT_TRUE(op->failed && op->isDone) << name;
    EXPECT_EQ(SceneManager::get().GetActiveScene().name(), "Good") << name;
    EXPECT_NE(GameObject::Find("Keep"), nullptr) << name;
  }
  EXPECT_EQ(GameObject::Find("Outsider"), nullptr);
  SceneManager::get().LoadScene("Good");  // the manager still loads what it can read
  frames(1);
  EXPECT_EQ(SceneManager::get().GetActiveScene().name(), "Good");
  // The loop above already requires this load to throw; here only the wording of its message is
  // checked.
  try {
    SceneManager::get().LoadSceneNow("../Outside");
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("does not name a file inside"), std::string::npos)
        << e.what();
  }
}

// The three are the text given for speed, the number given for label and the unknown type Nope, so
// checking must go on after a bad field and after a bad component.
TEST_F(BadFileTest, SeveralProblemsInOneFileAreAllListed) {
  const auto path = write("Bad", R"({"objects": [
    {"name": "A", "components": [{"type": "Door", "speed": "x", "label": 3}, {"type": "Nope"}]}]})");
  const auto problems = ValidateFiles({path});
  EXPECT_EQ(problems.size(), 3u);
}

// Half is valid and comes before the faulty Bad, so a loader that built objects as it read them
// would already have created and woken it.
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
  // The queued load failed inside a frame, with no caller to throw to, so the log is where it has
  // to show.
  EXPECT_FALSE(errors.empty());
  auto op = SceneManager::get().LoadSceneAsync("Broken");
  frames(3);
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(op->isDone);
}

// The build list validates beside the scenes it names (--validate assets/scenes/*.json).
TEST_F(BadFileTest, TheBuildListIsCheckedForScenesWithoutAFile) {
  // An empty objects array is a valid scene, so Good needs no content for the build list to pass.
  write("Good", R"({"objects": []})");
  EXPECT_TRUE(ValidateFiles({write("build", R"({"scenes": ["Good"]})")}).empty());
  // Rewrites build.json in place. Good still has its file, so exactly one problem, the one for
  // Gone, may come back.
  const auto missing = ValidateFiles({write("build", R"({"scenes": ["Good", "Gone"]})")});
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].str().find("scenes: \"Gone\" has no scene file"), std::string::npos)
      << missing[0].str();
  const auto malformed = ValidateFiles({write("build", R"({"scenes": "Good"})")});
  ASSERT_EQ(malformed.size(), 1u);
  EXPECT_NE(malformed[0].str().find("expected an array of scene names"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
