/*
 * Lets game code use Java classes, methods and fields by name with typed C++ arguments and
 * results. A call packs its arguments into JavaValues with JavaArgs, passes them to one of the
 * plain functions in detail, and unpacks the answer with FromJava as the type the caller asked
 * for. Names are checked only at run time, and failures arrive as AndroidJavaException.
 */
#pragma once
// The Android bridge as the game uses it: objects of Android classes made by
// name, their methods called and fields read by name. On the desktop there is
// no Java VM; AndroidBridge stands in for the few classes the game touches
// (intents, files, URIs, the player activity) and records every step.
//
//   AndroidJavaClass intentClass("android.content.Intent");
//   AndroidJavaObject intent("android.content.Intent");
//   intent.Call("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
//   bool exists = AndroidJavaObject("java.io.File", path).Call<bool>("exists");

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// What the Android side throws: an unknown class, method or field, or a
// value of the wrong type.
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Only declared here: shared_ptr can hold an incomplete type, and the full struct needs JavaValue,
// which itself needs AndroidJavaObject.
struct JavaInstance;  // the Android-side object, kept by AndroidBridge

// A handle with shared ownership: copies refer to the same instance. Call and Set are const
// because they leave the handle alone, though they may change the instance behind it.
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;  // null
  explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance)
      : instance_(std::move(instance)) {}
  // Creates the instance through the bridge and throws if the class or its arguments are refused,
  // so a handle built this way isn't null.
  template <class... A>
  explicit AndroidJavaObject(const std::string& className, A&&... args);

  // With the default R = void the result is dropped without a type check.
  template <class R = void, class... A>
  R Call(const std::string& method, A&&... args) const;
  template <class T>
  T Get(const std::string& field) const;
  template <class T>
  void Set(const std::string& field, T value) const;

  bool isNull() const { return instance_ == nullptr; }
  const std::string& className() const;
  int id() const;  // 0 for null
  const std::shared_ptr<JavaInstance>& instance() const { return instance_; }

 private:
  std::shared_ptr<JavaInstance> instance_;
};

using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string,
                               AndroidJavaObject>;

class AndroidJavaClass {
 public:
  // Only stores the name; an unknown class throws at the first static call or field access.
  explicit AndroidJavaClass(std::string className);
  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const;
  template <class T>
  T GetStatic(const std::string& field) const;
  template <class T>
  void SetStatic(const std::string& field, T value) const;
  const std::string& className() const { return name_; }

 private:
  std::string name_;
};

namespace detail {
std::shared_ptr<JavaInstance> JavaNew(const std::string& className, std::vector<JavaValue> args);
JavaValue JavaCall(const AndroidJavaObject& self, const std::string& method,
                   std::vector<JavaValue> args);
JavaValue JavaCallStatic(const std::string& className, const std::string& method,
                         std::vector<JavaValue> args);
JavaValue JavaGet(const AndroidJavaObject& self, const std::string& field);
void JavaSet(const AndroidJavaObject& self, const std::string& field, JavaValue value);
JavaValue JavaGetStatic(const std::string& className, const std::string& field);
void JavaSetStatic(const std::string& className, const std::string& field, JavaValue value);
// [[noreturn]] lets the failing branches of FromJava end without a return value.
[[noreturn]] void JavaWrongType(const std::string& member, const JavaValue& got, const char* want);

template <class T>
JavaValue ToJava(T&& v) {
  using D = std::decay_t<T>;
  // C strings, literals included, become std::string so that the pointer can't end up as the
  // variant's bool.
  if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
    return JavaValue(std::string(v));
  else
    return JavaValue(std::forward<T>(v));
}
template <class... A>
std::vector<JavaValue> JavaArgs(A&&... args) {
  // The fold over the comma operator runs left to right, which keeps the arguments in call order.
  std::vector<JavaValue> out;
  (out.push_back(ToJava(std::forward<A>(args))), ...);
  return out;
}
// The stored type must be exactly R, with no conversion between numbers: an int 3 read as float
// throws. Null is accepted only for AndroidJavaObject, so Call<std::string>("getStringExtra", key)
// throws when the extra is missing.
template <class R>
R FromJava(JavaValue v, const std::string& member) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
    // A null answer becomes a null handle, which the caller can test with isNull().
    if (std::holds_alternative<std::monostate>(v)) return AndroidJavaObject();
    if (auto* o = std::get_if<AndroidJavaObject>(&v)) return *o;
    JavaWrongType(member, v, "an object");
  } else {
    if (auto* r = std::get_if<R>(&v)) return *r;
    JavaWrongType(member, v, typeid(R).name());
  }
}
}  // namespace detail

template <class... A>
AndroidJavaObject::AndroidJavaObject(const std::string& className, A&&... args)
    : instance_(detail::JavaNew(className, detail::JavaArgs(std::forward<A>(args)...))) {}

template <class R, class... A>
R AndroidJavaObject::Call(const std::string& method, A&&... args) const {
  return detail::FromJava<R>(
      detail::JavaCall(*this, method, detail::JavaArgs(std::forward<A>(args)...)), method);
}
template <class T>
T AndroidJavaObject::Get(const std::string& field) const {
  return detail::FromJava<T>(detail::JavaGet(*this, field), field);
}
// The value's C++ type is stored with it: after Set("n", 3), Get<int>("n") works but Get<long
// long>("n") throws.
template <class T>
void AndroidJavaObject::Set(const std::string& field, T value) const {
  detail::JavaSet(*this, field, detail::ToJava(std::move(value)));
}

template <class R, class... A>
R AndroidJavaClass::CallStatic(const std::string& method, A&&... args) const {
  return detail::FromJava<R>(
      detail::JavaCallStatic(name_, method, detail::JavaArgs(std::forward<A>(args)...)), method);
}
template <class T>
T AndroidJavaClass::GetStatic(const std::string& field) const {
  return detail::FromJava<T>(detail::JavaGetStatic(name_, field), field);
}
template <class T>
void AndroidJavaClass::SetStatic(const std::string& field, T value) const {
  detail::JavaSetStatic(name_, field, detail::ToJava(std::move(value)));
}

}  // namespace engine
