#include "engine/platform/DeviceProfile.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/BoundedJson.hpp"

namespace engine {

namespace {

nlohmann::json::json_pointer Pointer(const std::string& key) {
  std::string path;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = key.find('.', start);
    std::string part =
        key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // JSON pointer escapes, so a key may hold '/' or '~'.
    for (std::size_t i = 0; (i = part.find('~', i)) != std::string::npos; i += 2)
      part.replace(i, 1, "~0");
    for (std::size_t i = 0; (i = part.find('/', i)) != std::string::npos; i += 2)
      part.replace(i, 1, "~1");
    path += "/" + part;
    if (dot == std::string::npos) return nlohmann::json::json_pointer(path);
    start = dot + 1;
  }
}

constexpr const char* kNotAnObject =
    "a part of this key already holds a value that is not an object";

// The place a dotted key names, made where it is missing; null when a part of the key holds
// something other than an object (a number, or a list, which a key never grows).
nlohmann::json* Slot(nlohmann::json& root, const std::string& key) {
  nlohmann::json* at = &root;
  std::size_t start = 0;
  while (true) {
    if (!at->is_object() && !at->is_null()) return nullptr;
    const std::size_t dot = key.find('.', start);
    at = &(*at)[key.substr(start, dot == std::string::npos ? dot : dot - start)];
    if (dot == std::string::npos) return at;
    start = dot + 1;
  }
}

// The engine's own keys and what they must hold; other keys belong to the
// stand-ins that read them.
std::string CheckEngineKey(const std::string& key, const nlohmann::json& v) {
  if (key == "network" && !v.is_boolean() &&
      !(v.is_string() && (v == "none" || v == "carrier" || v == "wifi")))
    return "expected true, false, \"none\", \"carrier\" or \"wifi\", got " + v.dump();
  if ((key == "editor") && !v.is_boolean()) return "expected true or false, got " + v.dump();
  if ((key == "platform" || key == "productName" || key == "identifier") && !v.is_string())
    return "expected a string, got " + v.dump();
  return {};
}

}  // namespace

DeviceProfile::DeviceProfile() : values_(Defaults()) {}

DeviceProfile& DeviceProfile::instance() {
  static DeviceProfile profile;
  return profile;
}

DeviceProfile::Json DeviceProfile::Defaults() {
  return {{"network", true},
          {"platform", "Android"},
          {"editor", false},
          {"productName", "Homeday"},
          {"identifier", "com.homeday.game"}};
}

void DeviceProfile::loadFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ProfileError(name + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  Json doc;
  try {
    doc = ParseBoundedJson(text.str());
  } catch (const JsonTooDeep& e) {
    throw ProfileError(name + ": \"" + e.field() + "\": " + e.what());
  } catch (const Json::exception& e) {
    throw ProfileError(name + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw ProfileError(name + ": a device profile is a JSON object");
  // Keys are written nested ({"ads": {"init": {"fail": true}}}) or dotted ({"ads.init.fail":
  // true}); both name the same setting. The object's keys come in sorted order, so "ads" is
  // merged before "ads.init.fail".
  Json merged = Defaults();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (const std::string why = CheckEngineKey(it.key(), it.value()); !why.empty())
      throw ProfileError(name + ": \"" + it.key() + "\": " + why);
    Json* slot = Slot(merged, it.key());
    if (!slot) throw ProfileError(name + ": \"" + it.key() + "\": " + kNotAnObject);
    *slot = it.value();
  }
  values_ = std::move(merged);
  source_ = name;
  ++version_;
}

void DeviceProfile::reset() {
  values_ = Defaults();
  source_ = "defaults";
  ++version_;
}

// Keys are asked for every frame (Application::isEditor); each one's pointer
// is built once.
const DeviceProfile::Json* DeviceProfile::find(const std::string& key) const {
  std::lock_guard<std::mutex> hold(pointersLock_);  // SDK stand-ins read from their threads
  auto it = pointers_.find(key);
  if (it == pointers_.end()) it = pointers_.emplace(key, Pointer(key)).first;
  const Json::json_pointer& ptr = it->second;
  return values_.contains(ptr) ? &values_.at(ptr) : nullptr;
}

void DeviceProfile::wrongType(const std::string& key, const char* expected, const Json& got) const {
  throw ProfileError(source_ + ": \"" + key + "\": expected " + expected + ", got " + got.dump());
}

void DeviceProfile::set(const std::string& key, Json value) {
  if (const std::string why = CheckEngineKey(key, value); !why.empty())
    throw ProfileError("device profile: \"" + key + "\": " + why);
  Json* slot = Slot(values_, key);
  if (!slot) throw ProfileError("device profile: \"" + key + "\": " + kNotAnObject);
  *slot = value;
  ++version_;
  const auto listeners = listeners_;  // a listener may unlisten
  for (const auto& [id, fn] : listeners) fn(key, value);
}

int DeviceProfile::listen(Listener fn) {
  listeners_.emplace(nextListener_, std::move(fn));
  return nextListener_++;
}

}  // namespace engine
