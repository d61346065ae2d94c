#pragma once
// Reflection of scene-set fields and public operations. A component lists
// them once in reflect(Visitor&); the same listing loads scene files, clones
// templates (references inside the copy remapped), binds controls to
// operations and dumps state for the scenario runner.
//
//   void reflect(Visitor& v) override {
//     v.field("loadingText", loadingText);
//     v.op("LoadMain", this, &SplashLoading::LoadMain);
//   }

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

using Json = nlohmann::json;

// A field value that cannot be read; `path` grows as the error travels out
// ("components.Door.speed").
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(std::string reason)
      : std::runtime_error(reason), reason_(std::move(reason)) {}
  void prefix(std::string_view part) {
    path_ = path_.empty() ? std::string(part) : std::string(part) + "." + path_;
  }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  const char* what() const noexcept override {
    full_ = path_.empty() ? reason_ : path_ + ": " + reason_;
    return full_.c_str();
  }

 private:
  std::string reason_;
  std::string path_;
  mutable std::string full_;
};

// How references are written and read.
struct LoadContext {
  // "@name" / "@name:Type" / "$Template" -> object; null when unknown.
  std::function<Object*(const std::string& token)> resolve;
  // Cloning: slot of an original -> its copy.
  const std::unordered_map<std::uint32_t, Object*>* remap = nullptr;
};
struct DumpContext {
  bool forClone = false;  // references as slot handles instead of names
};

class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  virtual Json get(const DumpContext& ctx) const = 0;
  virtual void set(const Json& value, LoadContext& ctx) = 0;
  // The target of a reference field, if this is one.
  virtual Object* target() const { return nullptr; }
};

// A public operation called by name (the runner's `call`, bindings in scene data). `check`
// refuses, with a FieldError, arguments the operation would refuse (too many or too few, of a
// type its parameters cannot take) without calling it, so a scene check finds them; operations
// that read their arguments themselves have none.
struct Operation {
  using Call = std::function<Json(const std::vector<Json>& args)>;
  using Check = std::function<void(const std::vector<Json>& args)>;
  Operation() = default;
  template <class F>
  requires std::is_invocable_r_v < Json, F, const std::vector<Json>
  & > Operation(F f) : call(std::move(f)) {}
  Operation(Call c, Check k) : call(std::move(c)), check(std::move(k)) {}
  Json operator()(const std::vector<Json>& args) const { return call(args); }
  Call call;
  Check check;
};

template <class T, class = void>
struct Codec;  // Json <-> T; specialise for new field types

class Visitor {
 public:
  virtual ~Visitor() = default;
  template <class T>
  void field(std::string_view name, T& value);
  void op(std::string_view name, Operation fn) { onOperation(name, fn); }
  // Binds a member function; arguments are converted from JSON.
  template <class C, class R, class... A>
  void op(std::string_view name, C* self, R (C::*method)(A...));
  // Binds a class-wide (static) function the same way.
  template <class R, class... A>
  void op(std::string_view name, R (*fn)(A...));

  // A class-wide (static) field, listed in the same reflect() as the
  // instance fields; it is reached by "Type.name" (see Statics).
  template <class T>
  void classField(std::string_view name, T& value);
  // A class-wide int that takes only `min` to `max` (a level number, a model index); any other
  // value is refused with a FieldError.
  void classField(std::string_view name, int& value, int min, int max);

  virtual void onField(std::string_view name, FieldAccess& access) = 0;
  virtual void onOperation(std::string_view, const Operation&) {}
  // Takes the access to keep it: class-wide fields outlive any instance.
  virtual void onClassField(std::string_view, std::unique_ptr<FieldAccess>) {}
};

// ---------------------------------------------------------------- codecs

namespace detail {
[[noreturn]] inline void Expected(const char* what, const Json& got) {
  throw FieldError(std::string("expected ") + what + ", got " + got.dump());
}
// A float field takes any number a float can hold; a larger one is an error, not infinity.
inline float Number(const Json& j) {
  if (!j.is_number()) Expected("a number", j);
  const double d = j.get<double>();
  // (Infinity and NaN cannot be written in a file; copies of fields pass them on as they are.)
  if (std::isfinite(d) && std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    Expected("a number within the range of a float", j);
  return static_cast<float>(d);
}
// An integer field takes whole numbers its type can hold, never a wrapped-round one.
template <class T>
T Integer(const Json& j) {
  using Limits = std::numeric_limits<T>;
  const auto fail = [&j] {
    Expected(("an integer from " + std::to_string(Limits::min()) + " to " +
              std::to_string(Limits::max()))
                 .c_str(),
             j);
  };
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(Limits::max())) fail();
    return static_cast<T>(j.get<std::uint64_t>());
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if ((Limits::is_signed && v < static_cast<std::int64_t>(Limits::min())) ||
        (!Limits::is_signed && v < 0) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
      fail();
    return static_cast<T>(v);
  }
  if (!j.is_number_float() || std::trunc(j.get<double>()) != j.get<double>())
    Expected("an integer", j);
  const double d = j.get<double>();
  // Bounds a double can compare against exactly: [min, max + 1).
  if (d < static_cast<double>(Limits::min()) || d >= std::ldexp(1.0, Limits::digits)) fail();
  return static_cast<T>(d);
}
template <int N>
glm::vec<N, float> Vector(const Json& j) {
  if (!j.is_array() || j.size() != N)
    Expected(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = Number(j[static_cast<std::size_t>(i)]);
  return v;
}
template <class T>
concept Record = requires(T& t, Visitor& v) {
  t.reflect(v);
}
&&!std::is_base_of_v<Object, T>;
}  // namespace detail

template <>
struct Codec<bool> {
  static Json write(bool v, const DumpContext&) { return v; }
  static bool read(const Json& j, LoadContext&) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer() && (j == 0 || j == 1)) return j.get<int>() == 1;
    detail::Expected("true or false", j);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Json write(T v, const DumpContext&) { return v; }
  static T read(const Json& j, LoadContext&) { return detail::Integer<T>(j); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Json write(T v, const DumpContext&) { return v; }
  static T read(const Json& j, LoadContext&) {
    if constexpr (std::is_same_v<T, float>) {
      return detail::Number(j);
    } else {
      if (!j.is_number()) detail::Expected("a number", j);
      return j.get<T>();
    }
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static Json write(T v, const DumpContext&) { return static_cast<int>(v); }
  static T read(const Json& j, LoadContext&) {
    if (!j.is_number_integer()) detail::Expected("an integer (enumeration value)", j);
    return static_cast<T>(detail::Integer<int>(j));
  }
};

template <>
struct Codec<std::string> {
  static Json write(const std::string& v, const DumpContext&) { return v; }
  static std::string read(const Json& j, LoadContext&) {
    if (!j.is_string()) detail::Expected("a string", j);
    return j.get<std::string>();
  }
};

template <int N>
struct Codec<glm::vec<N, float>> {
  static Json write(const glm::vec<N, float>& v, const DumpContext&) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static glm::vec<N, float> read(const Json& j, LoadContext&) { return detail::Vector<N>(j); }
};

// Rotations are written as Euler degrees [x, y, z] (or a quaternion [x, y, z, w]).
template <>
struct Codec<Quat> {
  static Json write(const Quat& q, const DumpContext&) {
    const Vec3 e = EulerAngles(q);
    return Json::array({e.x, e.y, e.z});
  }
  static Quat read(const Json& j, LoadContext&) {
    if (j.is_array() && j.size() == 4) {
      const Vec4 v = detail::Vector<4>(j);
      return glm::normalize(Quat(v.w, v.x, v.y, v.z));
    }
    return Euler(detail::Vector<3>(j));
  }
};

// Colours: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
  static Json write(const Color& c, const DumpContext&) {
    return Json::array({c.r, c.g, c.b, c.a});
  }
  static Color read(const Json& j, LoadContext&) {
    if (j.is_string()) return parseHex(j.get<std::string>());
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::Expected("a colour", j);
    return {detail::Number(j[0]), detail::Number(j[1]), detail::Number(j[2]),
            j.size() == 4 ? detail::Number(j[3]) : 1.f};
  }
  static Color parseHex(const std::string& s);
};

template <class T>
struct Codec<Ref<T>> {
  static Json write(const Ref<T>& r, const DumpContext& ctx) {
    Object* o = r.get();
    if (!o) return nullptr;
    if (ctx.forClone) return Json{{"$slot", o->slot()}, {"$gen", o->generation()}};
    // Appended rather than `"@" + NameOf(o)`, which GCC 12 misreads as an overlapping copy
    // (-Wrestrict) once optimised.
    std::string name = "@";
    name += NameOf(o);
    return name;
  }
  static Ref<T> read(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    Object* o = nullptr;
    if (j.is_object() && j.contains("$slot")) {
      const auto slot = j["$slot"].get<std::uint32_t>();
      if (ctx.remap) {
        if (auto it = ctx.remap->find(slot); it != ctx.remap->end()) o = it->second;
      }
      if (!o) o = detail::Resolve(slot, j["$gen"].get<std::uint32_t>());
    } else if (j.is_string()) {
      if (!ctx.resolve) throw FieldError("references cannot be resolved here");
      o = ctx.resolve(j.get<std::string>());
      if (!o) throw FieldError("no object " + j.get<std::string>());
    } else {
      detail::Expected("a reference \"@name\" or null", j);
    }
    if (!o) return {};
    if (auto* t = As(o)) return Ref<T>(t);
    throw FieldError(o->describe() + " is not a " + TypeLabel());
  }
  static T* As(Object* o) {
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_base_of_v<Component, T>) {
      if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
    } else if constexpr (std::is_same_v<T, GameObject>) {
      if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    }
    return nullptr;
  }
  static std::string TypeLabel() {
    if constexpr (requires { T::kTypeName; })
      return T::kTypeName;
    else
      return "GameObject";
  }
  static std::string NameOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->name;
    auto* c = static_cast<Component*>(o);
    return c->gameObject().name + ":" + c->typeName();
  }
};

template <class V>
struct SequenceCodec {
  using E = typename V::value_type;
  static Json write(const V& v, const DumpContext& ctx) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(Codec<E>::write(e, ctx));
    return a;
  }
  static V read(const Json& j, LoadContext& ctx) {
    if (!j.is_array()) detail::Expected("an array", j);
    V out;
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        out.push_back(Codec<E>::read(j[i], ctx));
      } catch (FieldError& e) {
        e.prefix("[" + std::to_string(i) + "]");
        throw;
      }
    }
    return out;
  }
};
template <class E>
struct Codec<List<E>> : SequenceCodec<List<E>> {};
template <class E>
struct Codec<std::vector<E>> : SequenceCodec<std::vector<E>> {};

// Plain records with their own reflect(): written as JSON objects.
template <detail::Record T>
struct Codec<T> {
  static Json write(const T& value, const DumpContext& ctx);
  static T read(const Json& j, LoadContext& ctx);
};

// ---------------------------------------------------------------- field access

template <class T>
class FieldOf final : public FieldAccess {
 public:
  explicit FieldOf(T& v) : value_(v) {}
  Json get(const DumpContext& ctx) const override { return Codec<T>::write(value_, ctx); }
  void set(const Json& j, LoadContext& ctx) override { value_ = Codec<T>::read(j, ctx); }
  Object* target() const override {
    if constexpr (requires {
                    value_.get();
                    value_.base();
                  })
      return value_.get();
    else
      return nullptr;
  }

 private:
  T& value_;
};

template <class T>
void Visitor::field(std::string_view name, T& value) {
  FieldOf<T> access(value);
  onField(name, access);
}

template <class T>
void Visitor::classField(std::string_view name, T& value) {
  onClassField(name, std::make_unique<FieldOf<T>>(value));
}

class IntInRange final : public FieldAccess {
 public:
  IntInRange(int& v, int min, int max) : value_(v), min_(min), max_(max) {}
  Json get(const DumpContext& ctx) const override { return Codec<int>::write(value_, ctx); }
  void set(const Json& j, LoadContext& ctx) override {
    const int n = Codec<int>::read(j, ctx);
    if (n < min_ || n > max_)
      throw FieldError("expected an integer from " + std::to_string(min_) + " to " +
                       std::to_string(max_) + ", got " + std::to_string(n));
    value_ = n;
  }

 private:
  int& value_;
  int min_, max_;
};

inline void Visitor::classField(std::string_view name, int& value, int min, int max) {
  onClassField(name, std::make_unique<IntInRange>(value, min, max));
}

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// An operation takes exactly its parameters: a surplus argument is an error, not ignored.
inline void CheckCount(const std::vector<Json>& args, std::size_t wanted, std::string_view op) {
  if (args.size() != wanted)
    throw FieldError(std::string(op) + " takes " + std::to_string(wanted) + " argument(s), got " +
                     std::to_string(args.size()));
}
template <class A>
std::decay_t<A> Arg(const std::vector<Json>& args, std::size_t i, std::string_view) {
  LoadContext ctx;
  ctx.resolve = [](const std::string& token) -> Object* {
    const std::string name = token.starts_with("@") ? token.substr(1) : token;
    return GameObject::Find(name);
  };
  return Codec<std::decay_t<A>>::read(args[i], ctx);
}
// The argument's type without calling: a reference names its object by text (found when the
// operation runs, in the scene of that moment); anything else is converted and dropped.
template <class A>
void CheckArg(const std::vector<Json>& args, std::size_t i, std::string_view op) {
  if constexpr (IsRef<std::decay_t<A>>::value) {
    if (!args[i].is_string() && !args[i].is_null())
      throw FieldError(std::string(op) + " argument " + std::to_string(i + 1) +
                       ": expected a reference (\"@name\"), got " + args[i].dump());
  } else {
    Arg<A>(args, i, op);
  }
}
template <class... A>
Operation::Check Checker(std::string opName) {
  return [opName](const std::vector<Json>& args) {
    CheckCount(args, sizeof...(A), opName);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (CheckArg<A>(args, I, opName), ...);
    }
    (std::index_sequence_for<A...>{});
  };
}
template <class R>
Json Result(R&& r) {
  return Codec<std::decay_t<R>>::write(r, DumpContext{});
}
}  // namespace detail

template <class C, class R, class... A>
void Visitor::op(std::string_view name, C* self, R (C::*method)(A...)) {
  std::string opName(name);
  Operation::Call fn = [self, method, opName](const std::vector<Json>& args) -> Json {
    detail::CheckCount(args, sizeof...(A), opName);
    return [&]<std::size_t... I>(std::index_sequence<I...>)->Json {
      if constexpr (std::is_void_v<R>) {
        (self->*method)(detail::Arg<A>(args, I, opName)...);
        return nullptr;
      } else {
        return detail::Result((self->*method)(detail::Arg<A>(args, I, opName)...));
      }
    }
    (std::index_sequence_for<A...>{});
  };
  onOperation(name, Operation(std::move(fn), detail::Checker<A...>(opName)));
}

template <class R, class... A>
void Visitor::op(std::string_view name, R (*fn)(A...)) {
  std::string opName(name);
  Operation::Call call = [fn, opName](const std::vector<Json>& args) -> Json {
    detail::CheckCount(args, sizeof...(A), opName);
    return [&]<std::size_t... I>(std::index_sequence<I...>)->Json {
      if constexpr (std::is_void_v<R>) {
        fn(detail::Arg<A>(args, I, opName)...);
        return nullptr;
      } else {
        return detail::Result(fn(detail::Arg<A>(args, I, opName)...));
      }
    }
    (std::index_sequence_for<A...>{});
  };
  onOperation(name, Operation(std::move(call), detail::Checker<A...>(opName)));
}

// ---------------------------------------------------------------- helpers

// Visitors used by loaders, the cloner, bindings and the runner.
class JsonReader final : public Visitor {
 public:
  // Sets every field named in `object`; unknown names are errors.
  JsonReader(const Json& object, LoadContext& ctx) : object_(object), ctx_(ctx) {}
  void onField(std::string_view name, FieldAccess& f) override;
  void finish() const;  // throws for names that matched no field

 private:
  const Json& object_;
  LoadContext& ctx_;
  std::vector<std::string> seen_;
};

class JsonWriter final : public Visitor {
 public:
  explicit JsonWriter(DumpContext ctx = {}) : ctx_(ctx) {}
  void onField(std::string_view name, FieldAccess& f) override {
    out_[std::string(name)] = f.get(ctx_);
  }
  Json take() { return std::move(out_); }

 private:
  DumpContext ctx_;
  Json out_ = Json::object();
};

// Finds one field or one operation by name.
class MemberFinder final : public Visitor {
 public:
  explicit MemberFinder(std::string_view name) : name_(name) {}
  void onField(std::string_view name, FieldAccess& f) override;
  void onOperation(std::string_view name, const Operation& fn) override;
  bool foundField() const { return fieldFound_; }
  const Json& value() const { return value_; }
  Object* target() const { return target_; }
  const Operation* operation() const { return op_ ? &*op_ : nullptr; }

 private:
  std::string name_;
  bool fieldFound_ = false;
  Json value_;
  Object* target_ = nullptr;
  std::optional<Operation> op_;
};

// Writes one field by name; false when there is no such field.
bool SetField(Component& c, std::string_view name, const Json& value, LoadContext& ctx);
// Names of fields and operations (for error messages and the runner).
std::vector<std::string> MemberNames(Component& c);

template <detail::Record T>
Json Codec<T>::write(const T& value, const DumpContext& ctx) {
  JsonWriter w(ctx);
  const_cast<T&>(value).reflect(w);
  return w.take();
}

template <detail::Record T>
T Codec<T>::read(const Json& j, LoadContext& ctx) {
  if (!j.is_object()) detail::Expected("an object", j);
  T value{};
  JsonReader r(j, ctx);
  value.reflect(r);
  r.finish();
  return value;
}

}  // namespace engine
