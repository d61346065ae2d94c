#pragma once
// The desktop's stand-in for the Android side of the bridge. It knows the
// classes the game uses: android.content.Intent (action, type, extras),
// java.io.File (exists() asks this machine's file system), android.net.Uri
// (fromFile, parse) and the player activity reached through the static field
// "currentActivity" of kPlayerClass, whose startActivity() records the intent
// and, for a send intent, shows the share as a notice. Any other class,
// method or field throws AndroidJavaException, as a missing one would on a
// phone. Every construction, call and field access is recorded here and
// emitted as an "android" event.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/platform/AndroidJavaObject.hpp"

namespace engine {

struct JavaInstance {
  std::string className;
  int id = 0;
  std::string text;  // a File's path, a Uri's address
  std::string action, type;
  std::map<std::string, JavaValue> extras;  // an Intent's extras
  std::map<std::string, JavaValue> fields;
};

class AndroidBridge : public Service {
 public:
  using Json = nlohmann::json;
  // The engine's player class on the device; its static "currentActivity" is
  // the game's activity.
  static constexpr const char* kPlayerClass = "com.homeday.player.HomedayActivity";

  struct Entry {
    Entry(std::string k, std::string c, int o, std::string m)
        : kind(std::move(k)), className(std::move(c)), object(o), member(std::move(m)) {}
    std::string kind;  // "new", "call", "callStatic", "get", "set", "getStatic", "setStatic"
    std::string className;
    int object = 0;  // 0 for static members
    std::string member;
    Json args = Json::array();
    Json result;
    std::string error;  // what was thrown, if anything
    Json json() const;
  };

  AndroidBridge();
  static AndroidBridge& get();
  const std::vector<Entry>& log() const { return log_; }
  // Every intent handed to startActivity: {"action", "type", "extras": {...}}.
  const std::vector<Json>& startedIntents() const { return intents_; }

  std::shared_ptr<JavaInstance> create(const std::string& className, std::vector<JavaValue> args);
  JavaValue call(const AndroidJavaObject& self, const std::string& method,
                 std::vector<JavaValue> args);
  JavaValue callStatic(const std::string& className, const std::string& method,
                       std::vector<JavaValue> args);
  JavaValue getField(const AndroidJavaObject& self, const std::string& field);
  void setField(const AndroidJavaObject& self, const std::string& field, JavaValue value);
  JavaValue getStatic(const std::string& className, const std::string& field);
  void setStatic(const std::string& className, const std::string& field, JavaValue value);

  static Json ToJson(const JavaValue& v);

 private:
  template <class F>
  auto recorded(Entry entry, const std::vector<JavaValue>& args, F&& fn);
  std::shared_ptr<JavaInstance> make(const std::string& className, std::string text = {});
  JavaValue callIntent(const AndroidJavaObject& self, const std::string& method,
                       const std::vector<JavaValue>& args);
  JavaValue callFile(JavaInstance& file, const std::string& method,
                     const std::vector<JavaValue>& args);
  JavaValue startActivity(const std::vector<JavaValue>& args);
  void checkClass(const std::string& className) const;

  std::vector<Entry> log_;
  std::vector<Json> intents_;
  std::map<std::string, JavaValue> statics_;  // "class#field"
  std::shared_ptr<JavaInstance> activity_;
  int nextId_ = 1;
};

}  // namespace engine
