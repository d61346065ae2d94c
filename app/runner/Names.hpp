#pragma once
// How scenario lines name things: objects by name among the active objects,
// `Component.member` for the first active component of that type, and
// `OBJECT:Component.member` for the one on a named object.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Reflect.hpp"

namespace homeday::runner {

// A line that cannot be carried out in the current game state.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MemberPath {
  std::string object;  // empty: the first active component of the type
  std::string type;
  std::string member;
};

MemberPath SplitPath(const std::string& text);
engine::GameObject& FindObject(const std::string& name);
engine::Component& FindComponent(const MemberPath& path);
// A field's value, or the result of an operation without arguments.
nlohmann::json ReadMember(engine::Component& c, const std::string& member);
// The object a reference field points at (a component's object for a
// component reference).
engine::GameObject& FieldTarget(const MemberPath& path);
// An object by name, or the target of `Component.field`.
engine::GameObject& ResolveObject(const std::string& name);
// The first component of `type` on `go`; a run error names the object when it has none.
engine::Component& ComponentOn(engine::GameObject& go, const std::string& type);
// References in values written by the runner: "@name", "name", "@name:Type".
engine::LoadContext ResolvingContext();

}  // namespace homeday::runner
