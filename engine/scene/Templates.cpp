/*
 * Builds each template once in a holder scene and clones object trees into the game. original()
 * looks in its caches, then parses the file and runs a SceneBuilder, with loading_ listing the
 * templates currently being built. Copying takes two passes: CopyTree() creates the objects and
 * records source slot to copy in remap, then CloneStaged() moves component fields across as JSON,
 * using remap to redirect references. The Instantiate() overloads settle parent and pose while the
 * copy is still staged, and Finish() makes it live last.
 */
#include "engine/scene/Templates.hpp"

#include <algorithm>

#include "engine/scene/Assets.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

Templates::Templates() : holder_(&World::current().createScene("(templates)", -2)) {}

Templates& Templates::get() {
  return World::current().service<Templates>();
}

bool Templates::exists(const std::string& name) const {
  std::string badName;
  const std::filesystem::path file = AssetFile("templates", name, badName);
  return originals_.count(name) || (!file.empty() && std::filesystem::exists(file));
}

namespace {

std::size_t CountObjects(const GameObject& root) {
  std::size_t n = 1;
  const Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) n += CountObjects(t.GetChild(i).gameObject());
  return n;
}

}  // namespace

std::size_t Templates::objectCount(const std::string& name) const {
  auto it = originals_.find(name);
  return it == originals_.end() ? 0 : it->second.objects;
}

GameObject& Templates::original(const std::string& name) {
  if (auto it = originals_.find(name); it != originals_.end()) return *it->second.root;
  if (auto it = failed_.find(name); it != failed_.end()) throw LoadError(it->second);
  const std::string label = "templates/" + name + ".json";
  // If A includes B and B includes A, the third call finds A in loading_ and throws here instead
  // of recursing.
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end())
    throw LoadError({{label, "", "the template includes itself"}});
  // Not stored in failed_, because the depth depends on where loading started: the same template
  // may load from a shallower one.
  if (loading_.size() >= kMaxTemplateDepth)
    throw LoadError({{label, "",
                      "templates nest more than " + std::to_string(kMaxTemplateDepth) +
                          " deep (from " + loading_.front() + ")"}});
  std::string badName;
  const std::filesystem::path file = AssetFile("templates", name, badName);
  if (file.empty()) throw LoadError({{label, "", badName}});
  std::vector<Problem> problems;
  Json doc = ReadJsonFile(file, problems);
  for (auto& p : problems) p.file = label;
  if (!problems.empty()) {
    failed_[name] = problems;
    throw LoadError(problems);
  }
  loading_.push_back(name);
  // Read before doc is moved into the builder; a root without a name of its own takes the
  // template's name below.
  const bool named = doc.is_object() && doc.contains("name");
  SceneBuilder builder(label, *holder_);
  builder.addObject(std::move(doc));
  try {
    builder.buildAll();
  } catch (...) {
    // Without this the name would stay in loading_, and the next request would be reported as
    // self-inclusion.
    loading_.pop_back();
    builder.discard();
    throw;
  }
  loading_.pop_back();
  if (!builder.problems().empty()) {
    builder.discard();
    failed_[name] = builder.problems();
    throw LoadError(builder.problems());
  }
  GameObject* root = builder.roots().front();
  if (!named) root->name = name;
  originals_[name] = {root, CountObjects(*root)};
  return *root;
}

namespace {

GameObject* CopyTree(const GameObject& src, GameObject* parentCopy, Scene& scene,
                     std::unordered_map<std::uint32_t, Object*>& remap,
                     std::vector<std::pair<Component*, Component*>>& pairs) {
  World& world = World::current();
  GameObject* dst = world.createObject(src.name, &scene, true);
  dst->tag = src.tag;
  dst->layer = src.layer;
  dst->SetActive(src.activeSelf());
  if (parentCopy) dst->transform().SetParent(&parentCopy->transform(), false);
  dst->transform().setLocalPosition(src.transform().localPosition());
  dst->transform().setLocalRotation(src.transform().localRotation());
  dst->transform().setLocalScale(src.transform().localScale());
  // Objects, transforms and components have separate slots, so each gets its own entry; a
  // reference may point at any of them.
  remap[src.slot()] = dst;
  remap[src.transform().slot()] = &dst->transform();
  for (const auto& c : src.components()) {
    if (c.get() == &src.transform()) continue;
    auto copy = ComponentRegistry::instance().create(c->typeName());
    if (!copy)
      throw LoadError(
          {{src.name, c->typeName(), "component type is not registered, so it cannot be copied"}});
    Component* made = dst->AddComponent(std::move(copy));
    remap[c->slot()] = made;
    // Fields wait until the whole tree exists: a component here may refer to an object that is
    // copied later, which remap does not hold yet.
    pairs.push_back({c.get(), made});
  }
  for (Transform* child : src.transform().children())
    CopyTree(child->gameObject(), dst, scene, remap, pairs);
  return dst;
}

}  // namespace

GameObject* CloneStaged(const GameObject& original, Scene& scene,
                        std::unordered_map<std::uint32_t, Object*>& remap) {
  std::vector<std::pair<Component*, Component*>> pairs;
  GameObject* copy = CopyTree(original, nullptr, scene, remap, pairs);
  LoadContext ctx;
  ctx.remap = &remap;
  for (auto [src, dst] : pairs) {
    JsonWriter w(DumpContext{true});
    src->reflect(w);
    const Json fields = w.take();
    JsonReader r(fields, ctx);
    dst->reflect(r);
    // The static_cast holds because dst was created from src's own type name.
    if (auto* sb = dynamic_cast<Behaviour*>(src))
      static_cast<Behaviour*>(dst)->setEnabled(sb->enabled());
  }
  return copy;
}

namespace {
GameObject* Finish(GameObject* copy) {
  // Renamed before unstaging, so the object goes live under its final name. Copying a copy of Box
  // gives Box(Clone)(Clone).
  copy->name += "(Clone)";
  World::current().unstage(*copy);
  return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Vec3 position, const Quat& rotation,
                        Transform* parent) {
  std::unordered_map<std::uint32_t, Object*> remap;
  GameObject* copy = CloneStaged(original, World::current().activeScene(), remap);
  if (parent) copy->transform().SetParent(parent, false);
  // Comes after SetParent(), so position and rotation hold in world space whatever the parent's
  // own pose.
  copy->transform().SetPositionAndRotation(position, rotation);
  return Finish(copy);
}

GameObject* Instantiate(const GameObject& original) {
  return Instantiate(original, original.transform().position(), original.transform().rotation());
}

// Take a parent at (10,0,0), unrotated and unscaled, and an original whose local position is
// (1,0,0): by default the copy keeps its local values and lands at (11,0,0); with
// worldPositionStays it takes the original's world position and rotation. Without a parent the
// flag has no effect.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  std::unordered_map<std::uint32_t, Object*> remap;
  GameObject* copy = CloneStaged(original, World::current().activeScene(), remap);
  if (parent) {
    copy->transform().SetParent(parent, false);
    if (worldPositionStays)
      copy->transform().SetPositionAndRotation(original.transform().position(),
                                               original.transform().rotation());
  }
  return Finish(copy);
}

GameObject* InstantiateTemplate(const std::string& name, Vec3 position, const Quat& rotation,
                                Transform* parent) {
  return Instantiate(Templates::get().original(name), position, rotation, parent);
}

}  // namespace engine
