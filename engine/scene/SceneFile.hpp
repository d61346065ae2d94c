#pragma once
// Building scene objects from scene and template files (JSON).
//
// Scene file:    {"objects": [ OBJECT, ... ]}
// Template file: OBJECT
// OBJECT:        {"name": "Door", "id": "door1", "tag": "Untagged", "layer": 0,
//                 "active": true,
//                 "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//                 "components": [{"type": "Door_Action", "enabled": true, "speed": 2, ...}],
//                 (a field that is itself called "type" goes in "fields": {"type": ...})
//                 "children": [ OBJECT, ... ]}
//             or {"template": "Door", "name": ..., "transform": ..., "active": ...,
//                 "set": {"Door_Action.speed": 3, "Frame/Handle:Image.color": "#ff0000"},
//                 "components": [...], "children": [...]}
// References:    "@id" an object of the same file (id defaults to the name),
//                "@id/child/path" an object below it, "@id:Type" one of its
//                components, "$Template" the original of a template.
//
// Every problem is collected as "file: path.to.field: reason"; a file with
// problems builds nothing that stays.
//
// Budget: one scene or template file makes at most kMaxObjects objects, the
// copies of its templates included (a template that instances another twice,
// nested, doubles with each level); an object has at most kMaxComponents
// components; templates nest at most kMaxTemplateDepth deep. A file past a
// limit fails with one problem naming it. A file reports at most kMaxProblems
// problems (then how many more there were), each reason cut at
// kMaxReasonLength characters.

#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Reflect.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

inline constexpr std::size_t kMaxObjects = 100000;
inline constexpr std::size_t kMaxComponents = 256;
inline constexpr std::size_t kMaxTemplateDepth = 32;
inline constexpr std::size_t kMaxProblems = 100;
inline constexpr std::size_t kMaxReasonLength = 400;

struct Problem {
  std::string file;
  std::string path;
  std::string reason;
  std::string str() const { return file + ": " + (path.empty() ? "" : path + ": ") + reason; }
};

class LoadError : public std::runtime_error {
 public:
  explicit LoadError(std::vector<Problem> problems);
  const std::vector<Problem>& problems() const { return problems_; }

 private:
  std::vector<Problem> problems_;
};

// Reads a JSON file; a syntax error becomes a Problem naming line and column, a number out of
// range or nesting past kMaxJsonDepth (engine/core/BoundedJson.hpp) one naming the field.
Json ReadJsonFile(const std::filesystem::path& path, std::vector<Problem>& problems);
// The same for text already read; `file` names it in the problems.
Json ParseJsonText(const std::string& text, const std::string& file,
                   std::vector<Problem>& problems);

class SceneBuilder {
 public:
  SceneBuilder(std::string fileLabel, Scene& target);
  ~SceneBuilder();

  // Queues the objects of a scene document ({"objects": [...]}); the builder
  // keeps what it needs of the document until each object is built.
  void addScene(Json doc);
  // Queues one object (a template file's document).
  void addObject(Json def);
  // Does up to `budget` units of work (one unit per object and pass); returns
  // true when everything is built. The fraction done is progress().
  bool work(std::size_t budget);
  float progress() const;
  void buildAll() { work(static_cast<std::size_t>(-1)); }

  // At most kMaxProblems, the last of them saying how many more there were.
  std::vector<Problem> problems() const;
  // The built roots, still staged (no Awake yet).
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Makes the roots live (Awake/OnEnable in file order). Only without problems.
  void activate();
  // Destroys everything built (nothing was awoken, so no callbacks run).
  void discard();

 private:
  struct Pending {
    Json* def;  // in defs_; made null (let go) once the object is built
    std::string path;
    GameObject* parent;
    GameObject* built = nullptr;
    std::size_t firstComponent = 0, componentCount = 0;  // its entries in components_
  };
  // Where fields are set, for the problems: "<object>.<part>".
  struct FieldPath {
    const std::string& object;
    std::string_view part;
    std::string str() const { return object + "." + std::string(part); }
  };
  void queue(Json def, const std::string& parentPath, GameObject* parent);
  void create(Pending& p);
  void fill(Pending& p);
  void fillFields(Pending& p);
  void createComponents(Pending& p, const Json& list);
  void applyOverrides(Pending& p, const Json& set);
  // A component entry's own keys ("type", and "fields" set on its own) are not fields.
  enum class FieldKeys { All, OfComponentEntry };
  void setFields(Component& c, const Json& def, const FieldPath& where,
                 FieldKeys keys = FieldKeys::All);
  Object* resolve(const std::string& token);
  void problem(const std::string& path, const std::string& reason);
  void report(const Problem& p);
  void registerId(const std::string& id, GameObject* go, bool explicitId, const std::string& path);
  bool withinObjectBudget(std::size_t more, const std::string& path);
  void templateFailed(const std::string& name, const LoadError& e, const std::string& path);

  std::string file_;
  Scene& target_;
  std::deque<Json> defs_;  // the definitions of the objects queued, children included
  std::deque<Pending> pending_;
  std::vector<std::pair<const Json*, Component*>> components_;  // each with its entry
  std::size_t created_ = 0;
  std::size_t filled_ = 0;
  std::vector<GameObject*> roots_;
  std::unordered_map<std::string, GameObject*> ids_;
  std::unordered_map<std::string, int> duplicateIds_;
  std::vector<Problem> problems_;
  std::size_t unreported_ = 0;                   // problems past kMaxProblems
  std::size_t objects_ = 0;                      // made so far, template copies included
  bool overBudget_ = false;                      // past kMaxObjects: nothing more is made
  std::map<std::string, bool> failedTemplates_;  // their problems are reported once
  bool discarded_ = false;
};

// The build list, scenes/build.json: {"scenes": [names in build order]}. Its problems name
// the file as `label`.
std::vector<std::string> ReadBuildList(const std::filesystem::path& file, const std::string& label,
                                       std::vector<Problem>& problems);

// Checks scene, template or build-list files (a build.json in a scenes folder; every scene it
// names must have its file there) without keeping anything; returns every problem.
std::vector<Problem> ValidateFiles(const std::vector<std::filesystem::path>& files);

}  // namespace engine
