/*
 * Turns scene data into calls on component operations, found by name through each component's
 * reflect(). Reading a binding resolves its target, picks a component when only an object is
 * named, and checks the method and arguments against a target it found, so a mismatch surfaces
 * while reading. Invoking looks the operation up again by name, and an Event keeps one failed call
 * from stopping the rest.
 */
#include "engine/core/Binding.hpp"

#include "engine/core/Log.hpp"

namespace engine {

bool CallOperation(Component& c, std::string_view name, const std::vector<Json>& args,
                   Json* result) {
  // The finder has no operation until reflect() has listed the component's members to it, so it is
  // asked only afterwards.
  MemberFinder finder(name);
  c.reflect(finder);
  const Operation* op = finder.operation();
  if (!op) return false;
  Json r = (*op)(args);
  if (result) *result = std::move(r);
  return true;
}

Json Binding::invoke() const {
  Component* c = target.get();
  if (!c) throw FieldError("the target of " + method + " is missing");
  Json result;
  if (!CallOperation(*c, method, args, &result))
    throw FieldError(c->describe() + " has no operation " + method);
  return result;
}

Json Codec<Binding>::write(const Binding& b, const DumpContext& ctx) {
  return Json{{"target", Codec<Ref<Component>>::write(b.target, ctx)},
              {"method", b.method},
              {"args", b.args}};
}

namespace {
// "@Object" without a component type picks the first component of the object
// that has the operation.
Component* WithOperation(GameObject& go, const std::string& method) {
  for (const auto& c : go.components()) {
    MemberFinder finder(method);
    c->reflect(finder);
    if (finder.operation()) return c.get();
  }
  return nullptr;
}
}  // namespace

Binding Codec<Binding>::read(const Json& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
    throw FieldError(
        "a binding is {\"target\": \"@object:Type\", \"method\": \"Name\", \"args\": [...]}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "args") {
      FieldError e("unknown field");
      e.prefix(it.key());
      throw e;
    }
  Binding b;
  b.method = j["method"];
  try {
    const Ref<GameObject> object = Codec<Ref<GameObject>>::read(j["target"], ctx);
    // A colon marks a component type: "@Menu:MainMenu" goes to the component codec, while "@Menu"
    // resolves to an object whose components are searched for the method.
    const bool typed =
        j["target"].is_string() && j["target"].get<std::string>().find(':') != std::string::npos;
    if (typed || !object) {
      b.target = Codec<Ref<Component>>::read(j["target"], ctx);
    } else {
      b.target = WithOperation(*object, b.method);
      if (!b.target)
        throw FieldError("'" + object->name + "' has no component with an operation " + b.method);
    }
  } catch (FieldError& e) {
    e.prefix("target");
    throw;
  }
  if (j.contains("args")) {
    if (!j["args"].is_array()) throw FieldError("args: expected an array");
    for (const Json& a : j["args"]) b.args.push_back(a);
  }
  // An empty target skips these checks and still yields a binding, whose invoke() throws when
  // called.
  if (Component* c = b.target.get()) {
    MemberFinder finder(b.method);
    c->reflect(finder);
    const Operation* op = finder.operation();
    if (!op) throw FieldError(c->describe() + " has no operation " + b.method);
    if (op->check) {
      try {
        op->check(b.args);
      } catch (FieldError& e) {
        e.prefix("args");
        throw;
      }
    }
  }
  return b;
}

void Event::Invoke() const {
  for (const Binding& b : bindings) {
    try {
      b.invoke();
    } catch (const std::exception& e) {
      Log::Error(std::string("event call failed: ") + e.what());
    }
  }
  // Looping over a copy lets a listener add or clear listeners while it runs; such changes count
  // from the next Invoke().
  const auto listeners = listeners_;
  for (const auto& fn : listeners) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("event listener failed: ") + e.what());
    }
  }
}

}  // namespace engine
