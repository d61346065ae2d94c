/*
 * Answers the game's Android calls on the desktop by matching class and member names against a
 * small fixed set. Creation, calls and field accesses do their work in a lambda passed to
 * recorded(), which turns the arguments into JSON, runs the lambda and then logs and emits one
 * Entry, also when an AndroidJavaException was thrown. Calls on an object are routed by its
 * instance's class, while creation and static access go through checkClass first. Instances are
 * shared by pointer, so a change made through one handle shows in the others. The log, statics,
 * ids and started intents belong to the bridge of the current World.
 */
#include "engine/platform/AndroidBridge.hpp"

#include <filesystem>

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"

namespace engine {

namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kFile = "java.io.File";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kActivity = "android.app.Activity";

// Gives the common start of the error texts: Where(kFile, "exists") is "android bridge:
// java.io.File.exists".
std::string Where(const std::string& className, const std::string& member) {
  return "android bridge: " + className + "." + member;
}

// Callers run this before Str or Obj, which index args without checking its size.
void Arity(const std::vector<JavaValue>& args, std::size_t n, const std::string& cls,
           const std::string& member) {
  if (args.size() != n)
    throw AndroidJavaException(Where(cls, member) + " takes " + std::to_string(n) +
                               " argument(s), got " + std::to_string(args.size()));
}

// The index counts from 0 but the message from 1, so i = 0 reports "argument 1". Nothing is
// converted: a number is refused. The result refers into args and lives only as long as it does.
const std::string& Str(const std::vector<JavaValue>& args, std::size_t i, const std::string& cls,
                       const std::string& member) {
  if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  throw AndroidJavaException(Where(cls, member) + ": argument " + std::to_string(i + 1) +
                             " must be a string");
}

// The class name must match exactly. A null object is refused too, so the instance can be
// dereferenced at the end.
JavaInstance& Obj(const std::vector<JavaValue>& args, std::size_t i, const char* cls,
                  const std::string& owner, const std::string& member) {
  const auto* o = std::get_if<AndroidJavaObject>(&args[i]);
  if (!o || o->isNull() || o->className() != cls)
    throw AndroidJavaException(Where(owner, member) + ": argument " + std::to_string(i + 1) +
                               " must be a " + cls);
  return *o->instance();
}

// What Java's File.getAbsolutePath gives: a relative path (the empty one
// included) is taken from the working directory; never throws.
std::string AbsolutePath(const std::string& path) {
  // The error_code overloads report failure in ec instead of throwing; the path is then returned
  // as it came. With /game as working directory, "save/a.png" gives "/game/save/a.png", whether or
  // not the file exists.
  std::error_code ec;
  const std::filesystem::path absolute =
      path.empty() ? std::filesystem::current_path(ec) : std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

}  // namespace

AndroidBridge::Json AndroidBridge::ToJson(const JavaValue& v) {
  return std::visit(
      [](const auto& x) -> Json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, AndroidJavaObject>) {
          if (x.isNull()) return nullptr;
          // An object is written as a reference, not in full: a File gives something like
          // {"class": "java.io.File", "id": 1, "value": "a.png"}, while an Intent's action and
          // extras are left out.
          Json j{{"class", x.className()}, {"id", x.id()}};
          if (!x.instance()->text.empty()) j["value"] = x.instance()->text;
          return j;
        } else {
          return x;
        }
      },
      v);
}

// Empty parts are dropped: object 0, a null result and an empty error. A call that returned null
// therefore looks the same in the event as a setter, which has no result.
AndroidBridge::Json AndroidBridge::Entry::json() const {
  Json j{{"kind", kind}, {"class", className}, {"member", member}, {"args", args}};
  if (object) j["object"] = object;
  if (!result.is_null()) j["result"] = result;
  if (!error.empty()) j["error"] = error;
  return j;
}

AndroidBridge::AndroidBridge() {
  const std::string intent = kIntent;
  // std::string is spelled out because a bare literal is a pointer, which the original C++17 rules
  // for std::variant would store as a bool.
  statics_[intent + "#ACTION_SEND"] = std::string("android.intent.action.SEND");
  statics_[intent + "#ACTION_VIEW"] = std::string("android.intent.action.VIEW");
  statics_[intent + "#EXTRA_TEXT"] = std::string("android.intent.extra.TEXT");
  statics_[intent + "#EXTRA_SUBJECT"] = std::string("android.intent.extra.SUBJECT");
  statics_[intent + "#EXTRA_TITLE"] = std::string("android.intent.extra.TITLE");
  statics_[intent + "#EXTRA_STREAM"] = std::string("android.intent.extra.STREAM");
}

// Looked up on each use, so callers get the bridge of whichever World is current.
AndroidBridge& AndroidBridge::get() {
  return World::current().service<AndroidBridge>();
}

template <class F>
auto AndroidBridge::recorded(Entry entry, const std::vector<JavaValue>& args, F&& fn) {
  // Arguments are converted before fn runs, so the entry shows objects as they were when passed
  // in.
  for (const JavaValue& a : args) entry.args.push_back(ToJson(a));
  // Runs after fn, so events that fn itself emits, such as "notice" and "share" from
  // startActivity, come before the "android" event of the call that caused them.
  auto finish = [&] {
    log_.push_back(entry);
    EventStream::Emit("android", entry.json());
  };
  try {
    auto result = fn();
    // The type fn returns decides what is kept: a JavaValue becomes the result, and a new instance
    // supplies the object id, unknown until then. The setters' int matches neither and leaves the
    // result null.
    if constexpr (std::is_same_v<decltype(result), JavaValue>) entry.result = ToJson(result);
    if constexpr (std::is_same_v<decltype(result), std::shared_ptr<JavaInstance>>)
      entry.object = result->id;
    finish();
    return result;
  } catch (const AndroidJavaException& e) {
    // Only AndroidJavaException is recorded as an error; another exception type would pass through
    // without an entry. The rethrow lets the game see the failure as it would on a device.
    entry.error = e.what();
    finish();
    Log::Error(e.what());
    throw;
  }
}

void AndroidBridge::checkClass(const std::string& className) const {
  if (className != kIntent && className != kFile && className != kUri && className != kActivity &&
      className != kPlayerClass)
    throw AndroidJavaException("android bridge: no class " + className + " on this device");
}

std::shared_ptr<JavaInstance> AndroidBridge::make(const std::string& className, std::string text) {
  auto inst = std::make_shared<JavaInstance>();
  inst->className = className;
  // Ids start at 1, which leaves 0 to mean "no object" in Entry::object and
  // AndroidJavaObject::id().
  inst->id = nextId_++;
  inst->text = std::move(text);
  return inst;
}

std::shared_ptr<JavaInstance> AndroidBridge::create(const std::string& className,
                                                    std::vector<JavaValue> args) {
  // "<init>" is the JVM's own name for a constructor. The object id is 0 here and stays 0 if
  // creation fails.
  return recorded(Entry("new", className, 0, "<init>"), args, [&] {
    checkClass(className);
    if (className == kFile) {
      Arity(args, 1, className, "<init>");
      return make(className, Str(args, 0, className, "<init>"));
    }
    // Catches the classes that checkClass accepts but the game can't construct: a Uri comes from
    // fromFile or parse, the activity from the static "currentActivity".
    if (className != kIntent)
      throw AndroidJavaException(Where(className, "<init>") + ": cannot be created by the game");
    // An Intent takes no argument or one, the action. Arity is called only when there are too
    // many, to throw its usual message.
    if (args.size() > 1) Arity(args, 1, className, "<init>");
    auto intent = make(className);
    if (!args.empty()) intent->action = Str(args, 0, className, "<init>");
    return intent;
  });
}

// Takes the handle rather than the instance because the setters return it, so calls can be chained
// as on Java's Intent. call() has already refused a null handle.
JavaValue AndroidBridge::callIntent(const AndroidJavaObject& self, const std::string& m,
                                    const std::vector<JavaValue>& args) {
  JavaInstance& intent = *self.instance();
  if (m == "setAction" || m == "setType") {
    Arity(args, 1, kIntent, m);
    (m == "setAction" ? intent.action : intent.type) = Str(args, 0, kIntent, m);
    return self;
  }
  if (m == "putExtra") {
    Arity(args, 2, kIntent, m);
    // A repeated key replaces the earlier value. The value keeps its type, so an extra can hold a
    // Uri object as well as text.
    intent.extras[Str(args, 0, kIntent, m)] = args[1];
    return self;
  }
  // An action or type that was never set comes back as an empty string, not as null.
  if (m == "getAction" || m == "getType") {
    Arity(args, 0, kIntent, m);
    return m == "getAction" ? intent.action : intent.type;
  }
  if (m == "getStringExtra" || m == "hasExtra") {
    Arity(args, 1, kIntent, m);
    auto it = intent.extras.find(Str(args, 0, kIntent, m));
    if (m == "hasExtra") return it != intent.extras.end();
    // Null stands for a missing key and also for an extra that isn't a string: after putExtra("n",
    // 3), hasExtra("n") is true but getStringExtra("n") is null.
    if (it != intent.extras.end() && std::holds_alternative<std::string>(it->second))
      return it->second;
    return std::monostate{};
  }
  throw AndroidJavaException(Where(kIntent, m) + ": no such method");
}

JavaValue AndroidBridge::callFile(JavaInstance& file, const std::string& m,
                                  const std::vector<JavaValue>& args) {
  // Checked before the name, since no File method here takes arguments; an unknown method called
  // with one reports the count instead.
  Arity(args, 0, kFile, m);
  if (m == "exists") {
    // With ec, a file system error counts as "does not exist" instead of throwing. A relative path
    // is looked up from the working directory.
    std::error_code ec;
    return !file.text.empty() && std::filesystem::exists(file.text, ec);
  }
  if (m == "getPath" || m == "toString") return file.text;
  if (m == "getAbsolutePath") return AbsolutePath(file.text);
  throw AndroidJavaException(Where(kFile, m) + ": no such method");
}

JavaValue AndroidBridge::startActivity(const std::vector<JavaValue>& args) {
  Arity(args, 1, kActivity, "startActivity");
  const JavaInstance& intent = Obj(args, 0, kIntent, kActivity, "startActivity");
  // Starts as an object so that an intent without extras records {} rather than null. The JSON is
  // a snapshot: changing the intent afterwards doesn't alter the record.
  Json extras = Json::object();
  for (const auto& [key, value] : intent.extras) extras[key] = ToJson(value);
  Json started{{"action", intent.action}, {"type", intent.type}, {"extras", extras}};
  intents_.push_back(started);
  if (intent.action == "android.intent.action.SEND") {
    // The desktop has no share sheet: the share becomes a notice.
    std::string text = "Share (" + intent.type + ")";
    if (auto it = intent.extras.find("android.intent.extra.TEXT");
        it != intent.extras.end() && std::holds_alternative<std::string>(it->second))
      text += ": " + std::get<std::string>(it->second);
    if (extras.contains("android.intent.extra.STREAM"))
      text += " [attached " + extras["android.intent.extra.STREAM"].dump() + "]";
    Application::ShowNotice(text);
    EventStream::Emit("share", started);
  }
  return std::monostate{};
}

JavaValue AndroidBridge::call(const AndroidJavaObject& self, const std::string& method,
                              std::vector<JavaValue> args) {
  // Thrown outside recorded(), so a call on a null object leaves no entry or event.
  if (self.isNull()) throw AndroidJavaException("android bridge: " + method + " on a null object");
  JavaInstance& inst = *self.instance();
  Entry entry("call", inst.className, inst.id, method);
  return recorded(entry, args, [&]() -> JavaValue {
    // Intent and File have their own handlers, which throw for unknown methods themselves; the
    // final throw covers the other classes.
    if (inst.className == kIntent) return callIntent(self, method, args);
    if (inst.className == kFile) return callFile(inst, method, args);
    if (inst.className == kUri && method == "toString") return inst.text;
    if (inst.className == kActivity && method == "startActivity") return startActivity(args);
    if (inst.className == kActivity && method == "getPackageName") return Application::identifier();
    throw AndroidJavaException(Where(inst.className, method) + ": no such method");
  });
}

JavaValue AndroidBridge::callStatic(const std::string& className, const std::string& method,
                                    std::vector<JavaValue> args) {
  return recorded(Entry("callStatic", className, 0, method), args, [&]() -> JavaValue {
    checkClass(className);
    if (className == kUri && method == "fromFile") {
      Arity(args, 1, className, method);
      const JavaInstance& file = Obj(args, 0, kFile, className, method);
      return AndroidJavaObject(make(kUri, "file://" + AbsolutePath(file.text)));
    }
    if (className == kUri && method == "parse") {
      Arity(args, 1, className, method);
      return AndroidJavaObject(make(kUri, Str(args, 0, className, method)));
    }
    throw AndroidJavaException(Where(className, method) + ": no such static method");
  });
}

JavaValue AndroidBridge::getField(const AndroidJavaObject& self, const std::string& field) {
  if (self.isNull()) throw AndroidJavaException("android bridge: field " + field + " of null");
  JavaInstance& inst = *self.instance();
  return recorded(Entry("get", inst.className, inst.id, field), {}, [&] {
    // Looks only in `fields`; an Intent's action, type and extras are stored apart and need their
    // getter methods.
    auto it = inst.fields.find(field);
    if (it == inst.fields.end())
      throw AndroidJavaException(Where(inst.className, field) + ": no such field");
    return it->second;
  });
}

void AndroidBridge::setField(const AndroidJavaObject& self, const std::string& field,
                             JavaValue value) {
  if (self.isNull()) throw AndroidJavaException("android bridge: field " + field + " of null");
  JavaInstance& inst = *self.instance();
  // Writing creates a missing field, where reading one throws. The new value is logged as the
  // entry's argument, and the dummy 0 is there because recorded() keeps fn's result in a variable,
  // which can't be void.
  recorded(Entry("set", inst.className, inst.id, field), {value}, [&] {
    inst.fields[field] = value;
    return 0;
  });
}

JavaValue AndroidBridge::getStatic(const std::string& className, const std::string& field) {
  return recorded(Entry("getStatic", className, 0, field), {}, [&]() -> JavaValue {
    checkClass(className);
    if (className == kPlayerClass && field == "currentActivity") {
      // Made on the first read and then kept, so later reads return the same instance with the
      // same id.
      if (!activity_) activity_ = make(kActivity);
      return AndroidJavaObject(activity_);
    }
    auto it = statics_.find(className + "#" + field);
    if (it == statics_.end())
      throw AndroidJavaException(Where(className, field) + ": no such static field");
    return it->second;
  });
}

void AndroidBridge::setStatic(const std::string& className, const std::string& field,
                              JavaValue value) {
  recorded(Entry("setStatic", className, 0, field), {value}, [&] {
    checkClass(className);
    // Adds the field or overwrites it, the Intent constants set in the constructor included; only
    // the class name is checked.
    statics_[className + "#" + field] = value;
    return 0;
  });
}

}  // namespace engine
