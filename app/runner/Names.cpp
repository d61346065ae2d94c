/*
 * Text from scenario lines is turned into live objects, components and values. A path is split
 * into its parts, the component is found on a named object or by a walk over the active objects,
 * and a MemberFinder passed to the component's reflect picks out the member. Failures become
 * RunError with a message fit for the transcript. The results are references into the running
 * game, looked up afresh on each call, and nothing is cached here.
 */
#include "app/runner/Names.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace homeday::runner {
namespace {

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// A component that is not a Behaviour has no enabled flag to test, so being alive is enough.
bool IsActiveComponent(const engine::Component& c) {
  if (!c.alive()) return false;
  const auto* b = dynamic_cast<const engine::Behaviour*>(&c);
  return !b || b->enabled();
}

// A null pointer passes both casts as null and comes back as null.
engine::GameObject* ObjectOf(engine::Object* o) {
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(o)) return &c->gameObject();
  return nullptr;
}

}  // namespace

MemberPath SplitPath(const std::string& text) {
  MemberPath p;
  std::string rest = text;
  // The first colon ends the object name and the first dot after it ends the type.
  // "Door:Lock.open" gives Door, Lock and open; "Lock.open" leaves the object empty, which sends
  // FindComponent to the scene-wide search.
  if (const auto colon = rest.find(':'); colon != std::string::npos) {
    p.object = rest.substr(0, colon);
    rest = rest.substr(colon + 1);
  }
  const auto dot = rest.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size())
    throw RunError("expected Component.member, got '" + text + "'");
  p.type = rest.substr(0, dot);
  p.member = rest.substr(dot + 1);
  return p;
}

engine::GameObject& FindObject(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) throw RunError("no active object named '" + name + "'");
  return *go;
}

// Only alive() is asked here, so a disabled component on a named object is found, while the
// scene-wide search in FindComponent passes over it.
engine::Component& ComponentOn(engine::GameObject& go, const std::string& type) {
  for (const auto& c : go.components())
    if (c->typeName() == type && c->alive()) return *c;
  throw RunError("object '" + go.name + "' has no " + type);
}

engine::Component& FindComponent(const MemberPath& path) {
  if (!path.object.empty()) return ComponentOn(FindObject(path.object), path.type);
  engine::Component* found = nullptr;
  engine::ForEachActiveObject([&](engine::GameObject& go) {
    for (const auto& c : go.components()) {
      if (c->typeName() != path.type || !IsActiveComponent(*c)) continue;
      found = c.get();
      return false;
    }
    return true;
  });
  if (found) return *found;
  // Transform is tested by name beside the registry, so that its absence is reported as none
  // active and not as an unknown type.
  if (!engine::ComponentRegistry::instance().contains(path.type) && path.type != "Transform")
    throw RunError("unknown component type '" + path.type + "'");
  throw RunError("no active " + path.type + " in the scene");
}

nlohmann::json ReadMember(engine::Component& c, const std::string& member) {
  engine::MemberFinder finder(member);
  // A field is preferred to an operation. When only an operation matches, reading the member runs
  // it with no arguments, so a read can have the side effects of that game code.
  c.reflect(finder);
  if (finder.foundField()) return finder.value();
  if (finder.operation()) return (*finder.operation())({});
  throw RunError(std::string(c.typeName()) + " has no field or operation '" + member +
                 "' (it has: " + Join(engine::MemberNames(c)) + ")");
}

engine::GameObject& FieldTarget(const MemberPath& path) {
  engine::Component& c = FindComponent(path);
  engine::MemberFinder finder(path.member);
  c.reflect(finder);
  if (!finder.foundField())
    throw RunError(path.type + " has no field '" + path.member +
                   "' (it has: " + Join(engine::MemberNames(c)) + ")");
  engine::GameObject* go = ObjectOf(finder.target());
  if (!go) {
    // Without a target object, a null value means an unset reference, and any other value means
    // the field is no object reference.
    if (!finder.value().is_null())
      throw RunError(path.type + "." + path.member + " is not a reference to an object");
    throw RunError(path.type + "." + path.member + " is empty");
  }
  return *go;
}

engine::GameObject& ResolveObject(const std::string& name) {
  // The whole text is tried as a name first, so an object whose name contains a dot is still
  // reachable.
  if (engine::GameObject* go = engine::GameObject::Find(name)) return *go;
  const bool looksLikePath = name.find('.') != std::string::npos;
  if (!looksLikePath) throw RunError("no active object named '" + name + "'");
  return FieldTarget(SplitPath(name));
}

engine::LoadContext ResolvingContext() {
  engine::LoadContext ctx;
  ctx.resolve = [](const std::string& token) -> engine::Object* {
    // "@Door:Lock" yields the Lock component on Door, and "Door" or "@Door" the object itself. An
    // object that is not found gives null here, not a RunError.
    std::string name = token.starts_with('@') ? token.substr(1) : token;
    std::string type;
    if (const auto colon = name.find(':'); colon != std::string::npos) {
      type = name.substr(colon + 1);
      name = name.substr(0, colon);
    }
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go || type.empty()) return go;
    return go->GetComponentByTypeName(type);
  };
  return ctx;
}

}  // namespace homeday::runner
