/*
 * Turns JSON scene and template text into staged objects in a scene, and checks such files without
 * keeping the result. Text is parsed into a document whose objects SceneBuilder queues; calls of
 * work() first create every object with its components, then fill in the fields, so a reference
 * may name an object further down the file. What the first pass learns reaches the second through
 * ids_ and components_. Mistakes are collected as problems while building goes on, so one run can
 * report many. The caller ends with activate() or discard(), as the destructor does neither.
 */
#include "engine/scene/SceneFile.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/BoundedJson.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Templates.hpp"

namespace engine {
namespace {

// One problem per line; a list past kMaxProblems says how many more it had.
std::string JoinProblems(const std::vector<Problem>& problems) {
  std::string out;
  const std::size_t shown = std::min(problems.size(), kMaxProblems);
  for (std::size_t i = 0; i < shown; ++i) {
    if (!out.empty()) out += '\n';
    out += problems[i].str();
  }
  if (problems.size() > shown)
    out += "\n... and " + std::to_string(problems.size() - shown) + " more problems";
  return out;
}

// Keeps one huge value in a file from flooding the report: a reason of 1000 characters becomes its
// first 400 followed by "... (1000 characters)".
std::string Shortened(const std::string& reason) {
  if (reason.size() <= kMaxReasonLength) return reason;
  return reason.substr(0, kMaxReasonLength) + "... (" + std::to_string(reason.size()) +
         " characters)";
}

// Layers are numbered 0 to 31, as the layer masks that select them have 32 bits.
constexpr int kLastLayer = 31;

// The member `key` of an object, or null.
template <class J>
J* Member(J& object, const char* key) {
  // find() adds nothing when the key is missing, where operator[] on a mutable object would insert
  // a null. J may be Json or const Json, and the pointer returned is const to match.
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The label for problem paths, and the name of an object made without a template. "name" wins over
// "template", so {"template": "Door"} gives "Door". It accepts a definition that is not even an
// object, because queue() needs a path before create() has checked anything.
std::string ObjectName(const Json& def) {
  if (def.is_object()) {
    if (auto it = def.find("name"); it != def.end() && it->is_string()) return *it;
    if (auto it = def.find("template"); it != def.end() && it->is_string()) return *it;
  }
  return "GameObject";
}

}  // namespace

// The base class is initialised before the member, so the joined text is made while `problems` is
// still full; only then is the list moved into problems_.
LoadError::LoadError(std::vector<Problem> problems)
    : std::runtime_error(JoinProblems(problems)), problems_(std::move(problems)) {}

namespace {

// "line L column C" of a byte offset, for the author.
std::string LineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(col);
}

}  // namespace

// Failure shows only in `problems`: the null returned is also what a file holding just "null"
// gives. Callers therefore test whether the list grew, not the value.
Json ReadJsonFile(const std::filesystem::path& path, std::vector<Problem>& problems) {
  std::ifstream in(path);
  if (!in) {
    problems.push_back({path.string(), "", "cannot be read"});
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseJsonText(std::move(buffer).str(), path.string(), problems);
}

Json ParseJsonText(const std::string& text, const std::string& file,
                   std::vector<Problem>& problems) {
  try {
    return ParseBoundedJson(text);
  } catch (const Json::parse_error& e) {
    problems.push_back({file, LineAndColumn(text, e.byte), "syntax error"});
  } catch (const JsonTooDeep& e) {
    problems.push_back({file, e.field(), e.what()});
  } catch (const Json::exception& e) {
    // Numbers past the range of a double ("1e400") and the like.
    problems.push_back({file, "", std::string("cannot be read as JSON: ") + e.what()});
  }
  return nullptr;
}

// The scene is held by reference and must outlive the builder.
SceneBuilder::SceneBuilder(std::string fileLabel, Scene& target)
    : file_(std::move(fileLabel)), target_(target) {}

// Destroys no scene objects. What was built stays staged in the target scene unless discard() is
// called first.
SceneBuilder::~SceneBuilder() = default;

// For problems in the builder's own file. Those of a template go straight to report(), which keeps
// the file name they came with.
void SceneBuilder::problem(const std::string& path, const std::string& reason) {
  report({file_, path, reason});
}

void SceneBuilder::report(const Problem& p) {
  // Later problems are only counted: of 130, the first 100 are kept and unreported_ ends at 30.
  if (problems_.size() >= kMaxProblems) {
    ++unreported_;
    return;
  }
  // The path is cut as well as the reason, since it is made of names and keys from the file and
  // can be just as long.
  problems_.push_back({p.file, Shortened(p.path), Shortened(p.reason)});
}

std::vector<Problem> SceneBuilder::problems() const {
  std::vector<Problem> all = problems_;
  if (unreported_ > 0)
    all.push_back({file_, "", "... and " + std::to_string(unreported_) + " more problems"});
  return all;
}

// Counts `more` objects against the file's budget; past it, one problem and nothing more made.
bool SceneBuilder::withinObjectBudget(std::size_t more, const std::string& path) {
  // Once the budget is blown, each further object is refused silently, so a huge file gives one
  // problem rather than thousands.
  if (overBudget_) return false;
  // The count is added before anything is made. With 99999 objects so far, a template of 3 brings
  // it to 100002 and is refused before a single copy exists.
  objects_ += more;
  if (objects_ <= kMaxObjects) return true;
  overBudget_ = true;
  problem(path, "the file makes more than " + std::to_string(kMaxObjects) +
                    " objects (templates inside templates included)");
  return false;
}

// A template that cannot be built is reported once per file, however many instances it has.
void SceneBuilder::templateFailed(const std::string& name, const LoadError& e,
                                  const std::string& path) {
  // The template's own problems are listed at the first failure only, while every instance still
  // gets the line below, which tells the author where the template is used.
  if (!failedTemplates_[name]) {
    failedTemplates_[name] = true;
    for (const auto& tp : e.problems()) report(tp);
  }
  problem(path + ".template", "template \"" + name + "\" cannot be built");
}

void SceneBuilder::addScene(Json doc) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    problem("objects", "a scene file needs an \"objects\" array");
    return;
  }
  // Unknown keys are reported but do not stop the objects from being queued, so their mistakes
  // show up in the same run.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "name") problem(it.key(), "unknown field");
  Json& objects = doc["objects"];
  ids_.reserve(ids_.size() + objects.size());
  for (Json& def : objects) queue(std::move(def), "", nullptr);
}

void SceneBuilder::addObject(Json def) {
  queue(std::move(def), "", nullptr);
}

void SceneBuilder::queue(Json def, const std::string& parentPath, GameObject* parent) {
  // The path is made before `def` is moved away. Both queues are deques because push_back leaves
  // their elements where they are: Pending::def, the entries of components_ and the Pending that
  // create() is working on all stay valid while children are added.
  std::string path = parentPath.empty() ? ObjectName(def) : parentPath + "." + ObjectName(def);
  defs_.push_back(std::move(def));
  pending_.push_back({&defs_.back(), std::move(path), parent});
}

bool SceneBuilder::work(std::size_t budget) {
  // Pass 1 creates every object and component (children are queued as their
  // parents are made); pass 2 sets the fields, when every reference target exists.
  while (budget > 0 && created_ < pending_.size()) {
    create(pending_[created_++]);
    --budget;
  }
  // Both passes share one budget. With 3 childless objects and a budget of 4, the first call
  // creates 3 and fills 1, and the next call fills the other 2. Objects that failed use their
  // units too, so true means finished, not free of problems.
  while (budget > 0 && created_ == pending_.size() && filled_ < pending_.size()) {
    fill(pending_[filled_++]);
    --budget;
  }
  return created_ == pending_.size() && filled_ == pending_.size();
}

float SceneBuilder::progress() const {
  // Each object counts twice, once per pass. The fraction can fall while children are being found:
  // with two roots, creating a childless first gives 1/4, then a second with 4 children gives
  // 2/12.
  if (pending_.empty()) return 1.f;
  return static_cast<float>(created_ + filled_) / static_cast<float>(2 * pending_.size());
}

void SceneBuilder::registerId(const std::string& id, GameObject* go, bool explicitId,
                              const std::string& path) {
  const auto [it, added] = ids_.try_emplace(id, go);
  if (explicitId) {
    if (!added && !duplicateIds_.count(id)) {
      problem(path + ".id", "the id \"" + id + "\" is used twice");
      return;
    }
    it->second = go;
    if (!duplicateIds_.empty()) duplicateIds_.erase(id);
    return;
  }
  // A name shared by several objects is no problem in itself. The first object keeps the entry and
  // the name is marked, so that resolve() refuses it only if some reference uses it.
  if (!added) ++duplicateIds_[id];
}

void SceneBuilder::create(Pending& p) {
  Json& d = *p.def;
  // Each early return from here on leaves p.built null or skips the children; fillFields() passes
  // over an object without `built`.
  if (!d.is_object()) {
    problem(p.path, "expected an object");
    return;
  }
  static const char* kKeys[] = {"name",      "id",         "tag",      "layer",    "active",
                                "transform", "components", "children", "template", "set"};
  for (auto it = d.begin(); it != d.end(); ++it)
    if (std::find_if(std::begin(kKeys), std::end(kKeys),
                     [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
      problem(p.path + "." + it.key(), "unknown field");
  const Json* name = Member(d, "name");
  const Json* id = Member(d, "id");
  const Json* tag = Member(d, "tag");
  const Json* templateName = Member(d, "template");
  // A value of the wrong type is reported and then treated as missing, so the object is still made
  // and the rest of it gets checked.
  for (const auto& [key, value] :
       {std::pair{"name", name}, {"id", id}, {"tag", tag}, {"template", templateName}})
    if (value && !value->is_string()) problem(p.path + "." + key, "expected a string");

  World& world = World::current();
  GameObject* go = nullptr;
  if (templateName && templateName->is_string()) {
    const std::string& original = templateName->get_ref<const std::string&>();
    try {
      // May throw LoadError, which is why fetching the original, counting and cloning share one
      // try block. The count covers the whole template, and is checked before the clone is made.
      const GameObject& made = Templates::get().original(original);
      if (!withinObjectBudget(Templates::get().objectCount(original), p.path)) return;
      std::unordered_map<std::uint32_t, Object*> remap;
      go = CloneStaged(made, target_, remap);
      if (name && name->is_string()) go->name = *name;
    } catch (const LoadError& e) {
      templateFailed(original, e, p.path);
      return;
    }
  } else {
    if (!withinObjectBudget(1, p.path)) return;
    go = world.createObject(ObjectName(d), &target_, true);
  }
  // Only objects without a parent enter roots_. As these are created first and in order, roots_
  // follows the order of the file, which activate() relies on.
  if (p.parent)
    go->transform().SetParent(&p.parent->transform(), false);
  else
    roots_.push_back(go);
  p.built = go;

  if (tag && tag->is_string()) go->tag = *tag;
  if (const Json* layer = Member(d, "layer")) {
    // The range is tested on the JSON number itself, before the conversion to int, so a huge value
    // cannot wrap into a valid layer. 31 is accepted, while 32 and 3.0 are reported.
    if (layer->is_number_integer() && *layer >= 0 && *layer <= kLastLayer)
      go->layer = layer->get<int>();
    else
      problem(p.path + ".layer", "expected a layer from 0 to " + std::to_string(kLastLayer) +
                                     ", got " + layer->dump());
  }
  if (const Json* active = Member(d, "active")) {
    if (active->is_boolean())
      go->SetActive(active->get<bool>());
    else
      problem(p.path + ".active", "expected true or false");
  }
  const bool explicitId = id && id->is_string();
  // Without an "id" the object answers to its final name. For an instance with no "name" of its
  // own, that is the name its copy brought from the template.
  registerId(explicitId ? id->get_ref<const std::string&>() : go->name, go, explicitId, p.path);

  if (const Json* components = Member(d, "components")) {
    if (components->is_array())
      createComponents(p, *components);
    else
      problem(p.path + ".components", "expected an array");
  }
  if (Json* children = Member(d, "children")) {
    if (!children->is_array()) {
      problem(p.path + ".children", "expected an array");
      return;
    }
    // Each child's definition moves to a place of its own, so that its parent's can go
    // once the parent is built.
    for (Json& child : *children) queue(std::move(child), p.path, go);
  }
}

void SceneBuilder::createComponents(Pending& p, const Json& list) {
  // Over the limit no listed component is made. componentCount stays 0, so the second pass visits
  // none of them either.
  if (list.size() > kMaxComponents) {
    problem(p.path + ".components", std::to_string(list.size()) + " components, at most " +
                                        std::to_string(kMaxComponents) + " on one object");
    return;
  }
  // An object's components form one unbroken run, since its list is finished before the next
  // object starts. If components_ holds 5 entries and a list of 3 has one unknown type, the run
  // starts at 5 and its count is 2.
  p.firstComponent = components_.size();
  for (const Json& def : list) {
    if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
      problem(p.path + ".components", "each component needs a \"type\"");
      continue;
    }
    const std::string type = def["type"];
    auto component = ComponentRegistry::instance().create(type);
    if (!component) {
      problem(p.path + "." + type, "unknown component type");
      continue;
    }
    // The stored pointer leads into the definition kept in defs_, where fillFields() reads the
    // entry's fields in the second pass.
    components_.emplace_back(&def, p.built->AddComponent(std::move(component)));
  }
  p.componentCount = components_.size() - p.firstComponent;
}

// Once an object is built its definition is let go, while it is still in the
// caches, rather than the whole document at the end.
void SceneBuilder::fill(Pending& p) {
  // The fields must be set first: the object's entries in components_ point into this definition
  // and dangle once it is made null. No later step reads them. Objects that could not be built
  // have their definitions released here too.
  fillFields(p);
  *p.def = nullptr;
}

void SceneBuilder::fillFields(Pending& p) {
  if (!p.built) return;
  const Json& d = *p.def;
  // The order decides who wins: the transform comes first, then each component's "fields", then
  // the keys beside "type", and "set" last. A field given both inside "fields" and next to it ends
  // with the outer value.
  if (const Json* transform = Member(d, "transform")) {
    if (transform->is_object())
      setFields(p.built->transform(), *transform, {p.path, "transform"});
    else
      problem(p.path + ".transform", "expected an object");
  }
  for (std::size_t i = p.firstComponent; i < p.firstComponent + p.componentCount; ++i) {
    const auto& [def, c] = components_[i];
    const FieldPath path{p.path, c->typeName()};
    // In a component entry "type" names the component; a field of that name
    // (an Image's fill type) is given inside "fields".
    if (auto it = def->find("fields"); it != def->end()) {
      if (it->is_object())
        setFields(*c, *it, path);
      else
        problem(path.str() + ".fields", "expected an object");
    }
    setFields(*c, *def, path, FieldKeys::OfComponentEntry);
  }
  if (d.contains("set")) {
    if (d["set"].is_object())
      applyOverrides(p, d["set"]);
    else
      problem(p.path + ".set", "expected an object");
  }
}

void SceneBuilder::applyOverrides(Pending& p, const Json& set) {
  // "Child/Path:Component.field" or "Component.field" on the object itself.
  for (auto it = set.begin(); it != set.end(); ++it) {
    const std::string key = it.key();
    const std::string where = p.path + ".set." + key;
    std::string target = key, childPath;
    // "Frame/Handle:Image.color" splits at the colon into the child "Frame/Handle" and
    // "Image.color", then at the first dot into the type "Image" and the field "color". Without a
    // colon the path stays empty and the object itself is meant.
    if (auto colon = key.find(':'); colon != std::string::npos) {
      childPath = key.substr(0, colon);
      target = key.substr(colon + 1);
    }
    const auto dot = target.find('.');
    if (dot == std::string::npos) {
      problem(where, "expected \"Component.field\"");
      continue;
    }
    const std::string type = target.substr(0, dot), field = target.substr(dot + 1);
    Transform* t = childPath.empty() ? &p.built->transform() : p.built->transform().Find(childPath);
    if (!t) {
      problem(where, "no child \"" + childPath + "\"");
      continue;
    }
    Component* c = type == "Transform" ? &t->gameObject().transform()
                                       : t->gameObject().GetComponentByTypeName(type);
    if (!c) {
      problem(where, "no component " + type);
      continue;
    }
    // FieldPath holds only a reference and a view, so both strings need names of their own that
    // live until setFields() returns.
    const std::string overrides = p.path + ".set";
    const std::string component = (childPath.empty() ? "" : childPath + ":") + type;
    // The override is wrapped as an object with one member, so it takes the same route as ordinary
    // fields, with the same checks, references and handling of "enabled".
    setFields(*c, Json{{field, *it}}, {overrides, component});
  }
}

void SceneBuilder::setFields(Component& c, const Json& def, const FieldPath& where,
                             FieldKeys keys) {
  LoadContext ctx;
  ctx.resolve = [this](const std::string& token) { return resolve(token); };
  // Built only for a problem: most objects have none.
  const auto path = [&where] { return where.str(); };
  for (auto it = def.begin(); it != def.end(); ++it) {
    const std::string& key = it.key();
    if (keys == FieldKeys::OfComponentEntry && (key == "type" || key == "fields")) continue;
    // "enabled" is a switch of Behaviour, not a reflected field, so it never reaches SetField().
    // Other components get a problem for it.
    if (key == "enabled") {
      auto* b = dynamic_cast<Behaviour*>(&c);
      if (!b || !it->is_boolean())
        problem(path() + ".enabled",
                b ? "expected true or false" : "this component has no enabled switch");
      else
        b->setEnabled(it->get<bool>());
      continue;
    }
    // The try block surrounds a single field, so a bad value or a broken reference costs only that
    // field and the loop goes on to the next.
    try {
      if (!SetField(c, key, *it, ctx))
        problem(path() + "." + key, std::string("unknown field of ") + c.typeName());
    } catch (const FieldError& e) {
      problem(path() + "." + e.path(), e.reason());
    } catch (const std::exception& e) {
      problem(path() + "." + key, e.what());
    }
  }
}

// Needs ids_ to be complete, hence its use in the second pass alone. Failures are thrown as
// FieldError, since only the caller knows which field held the reference.
Object* SceneBuilder::resolve(const std::string& token) {
  if (token.starts_with("$")) {
    try {
      // Gives the template's original itself, not a copy, and so does not count against the object
      // budget.
      return &Templates::get().original(token.substr(1));
    } catch (const LoadError& e) {
      throw FieldError("template \"" + token.substr(1) + "\" cannot be built: " + e.what());
    }
  }
  if (!token.starts_with("@"))
    throw FieldError("a reference starts with @ or $, got \"" + token + "\"");
  std::string rest = token.substr(1), type, child;
  // The type is cut off first, from the last colon, then the child path at the first slash.
  // "@door1/Frame/Handle:Image" yields the type "Image", the child "Frame/Handle" and the id
  // "door1".
  if (auto colon = rest.rfind(':'); colon != std::string::npos) {
    type = rest.substr(colon + 1);
    rest = rest.substr(0, colon);
  }
  if (auto slash = rest.find('/'); slash != std::string::npos) {
    child = rest.substr(slash + 1);
    rest = rest.substr(0, slash);
  }
  if (duplicateIds_.count(rest))
    throw FieldError("\"@" + rest +
                     "\" is ambiguous: several objects have that name; give one an \"id\"");
  auto it = ids_.find(rest);
  if (it == ids_.end()) throw FieldError("no object \"" + rest + "\" in this file");
  GameObject* go = it->second;
  if (!child.empty()) {
    Transform* t = go->transform().Find(child);
    if (!t) throw FieldError("\"" + rest + "\" has no child \"" + child + "\"");
    go = &t->gameObject();
  }
  if (type.empty()) return go;
  if (type == "Transform") return &go->transform();
  Component* c = go->GetComponentByTypeName(type);
  if (!c) throw FieldError("\"" + rest + "\" has no " + type);
  return c;
}

void SceneBuilder::activate() {
  // Only roots are handed over, as every other object built here hangs below one of them.
  for (GameObject* root : roots_) World::current().unstage(*root);
}

void SceneBuilder::discard() {
  // A second call does nothing. The Pending entries still hold pointers to the destroyed objects,
  // so work() must not be called after this.
  if (discarded_) return;
  discarded_ = true;
  for (GameObject* root : roots_) World::current().destroyImmediate(root);
  roots_.clear();
}

std::vector<std::string> ReadBuildList(const std::filesystem::path& file, const std::string& label,
                                       std::vector<Problem>& problems) {
  // The list may already hold problems from elsewhere, so a failed read is recognised by its
  // growth rather than by its not being empty.
  const std::size_t before = problems.size();
  const Json doc = ReadJsonFile(file, problems);
  if (problems.size() != before) return {};
  if (!(doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array())) {
    problems.push_back({label, "scenes", "expected an array of scene names"});
    return {};
  }
  std::vector<std::string> names;
  for (const Json& n : doc["scenes"]) {
    if (!n.is_string()) {
      problems.push_back({label, "scenes", "expected scene names"});
      // One bad entry empties the whole result, so a caller never receives a list with a scene
      // silently left out.
      return {};
    }
    names.push_back(n);
  }
  return names;
}

namespace {

bool IsBuildList(const std::filesystem::path& path) {
  // Both the file name and its direct folder must match: scenes/build.json is a build list, while
  // scenes/old/build.json is checked as a scene.
  return path.filename() == "build.json" && path.parent_path().filename() == "scenes";
}

std::vector<Problem> ValidateBuildList(const std::filesystem::path& path) {
  std::vector<Problem> problems;
  // An unreadable list comes back empty, leaving just the read problem. Names are resolved beside
  // the list, so "Main" in scenes/build.json needs scenes/Main.json.
  for (const std::string& name : ReadBuildList(path, path.string(), problems))
    if (!std::filesystem::is_regular_file(path.parent_path() / (name + ".json")))
      problems.push_back({path.string(), "scenes",
                          "\"" + name + "\" has no scene file " +
                              (path.parent_path() / (name + ".json")).string()});
  return problems;
}

}  // namespace

std::vector<Problem> ValidateFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<Problem> all;
  World& world = World::current();
  for (const auto& path : files) {
    if (IsBuildList(path)) {
      const std::vector<Problem> problems = ValidateBuildList(path);
      all.insert(all.end(), problems.begin(), problems.end());
      continue;
    }
    std::vector<Problem> problems;
    Json doc = ReadJsonFile(path, problems);
    if (problems.empty()) {
      // Every file gets a scene and a builder of its own, so ids and budgets do not carry over
      // from one file to the next.
      Scene& scratch = world.createScene("(validate)", -3);
      SceneBuilder builder(path.string(), scratch);
      // Templates hold one object; everything else is a scene.
      if (path.parent_path().filename() == "templates")
        builder.addObject(std::move(doc));
      else
        builder.addScene(std::move(doc));
      try {
        builder.buildAll();
        problems = builder.problems();
      } catch (const std::exception& e) {
        // An unexpected exception ends this file only; the problems found before it are kept and
        // the exception is added after them.
        problems = builder.problems();
        problems.push_back({path.string(), "", e.what()});
      }
      // The objects are never activated. They are destroyed before their scene is unloaded, after
      // a failed build as well as a good one.
      builder.discard();
      world.unloadScene(scratch);
    }
    all.insert(all.end(), problems.begin(), problems.end());
  }
  return all;
}

}  // namespace engine
