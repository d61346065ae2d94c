#pragma once
// A call bound in scene data to a component's public operation by name, as
// buttons, pointer events and animation events use them:
//   {"target": "@Menu:MainMenu", "method": "PlayBtn", "args": []}
// An Event is a list of bindings plus any listeners added from code.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflect.hpp"

namespace engine {

struct Binding {
  Ref<Component> target;
  std::string method;
  std::vector<Json> args;
  // Calls the operation; throws FieldError naming target and method when
  // either is missing (the caller's guard logs it).
  Json invoke() const;
};

template <>
struct Codec<Binding> {
  static Json write(const Binding& b, const DumpContext& ctx);
  static Binding read(const Json& j, LoadContext& ctx);
};

class Event {
 public:
  List<Binding> bindings;
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Scene bindings first, then code listeners; a failing one is logged and
  // the rest still run.
  void Invoke() const;
  bool empty() const { return bindings.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

template <>
struct Codec<Event> {
  static Json write(const Event& e, const DumpContext& ctx) {
    return Codec<List<Binding>>::write(e.bindings, ctx);
  }
  static Event read(const Json& j, LoadContext& ctx) {
    Event e;
    e.bindings = Codec<List<Binding>>::read(j, ctx);
    return e;
  }
};

// Calls operation `name` of `c` with `args`; false when `c` has no such operation.
bool CallOperation(Component& c, std::string_view name, const std::vector<Json>& args,
                   Json* result = nullptr);

}  // namespace engine
