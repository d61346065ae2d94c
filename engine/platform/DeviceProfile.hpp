#pragma once
// The device the game believes it runs on: one JSON object of settings that
// the platform and SDK stand-ins read ("network": true, ...). It comes from
// `--profile FILE` or the defaults, and can be changed while the game runs
// (the scenario runner does), telling listeners about each change. Keys may
// name nested values with dots: "ads.interstitial.fill", in a profile file as
// well as in code.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DeviceProfile {
 public:
  using Json = nlohmann::json;
  using Listener = std::function<void(const std::string& key, const Json& value)>;

  static DeviceProfile& instance();
  // {"network": true, "platform": "Android", "editor": false, "productName": "Homeday",
  //  "identifier": "com.homeday.game"}
  static Json Defaults();

  // The file's keys over the defaults. Throws ProfileError naming the file
  // (and the key) when it cannot be read; the profile is then unchanged.
  void loadFile(const std::filesystem::path& file);
  // Back to the defaults (listeners stay).
  void reset();

  bool has(const std::string& key) const { return find(key) != nullptr; }
  // `fallback` when the key is absent; throws ProfileError naming the source
  // and the key when the value has another type.
  template <class T>
  T get(const std::string& key, T fallback) const;
  // Throws ProfileError when an engine key gets a value of the wrong kind.
  void set(const std::string& key, Json value);

  int listen(Listener fn);
  void unlisten(int id) { listeners_.erase(id); }

  const Json& values() const { return values_; }
  // Changes whenever a value may have changed (set, loadFile, reset), so a
  // reader asked every frame can keep what it read until then.
  std::uint64_t version() const { return version_; }
  // "defaults" or the file the profile came from, for messages.
  const std::string& source() const { return source_; }

 private:
  DeviceProfile();
  const Json* find(const std::string& key) const;
  [[noreturn]] void wrongType(const std::string& key, const char* expected, const Json& got) const;

  Json values_;
  std::string source_ = "defaults";
  std::uint64_t version_ = 1;
  std::map<int, Listener> listeners_;
  mutable std::map<std::string, Json::json_pointer, std::less<>> pointers_;
  mutable std::mutex pointersLock_;
  int nextListener_ = 1;
};

template <class T>
T DeviceProfile::get(const std::string& key, T fallback) const {
  const Json* v = find(key);
  if (!v) return fallback;
  if constexpr (std::is_same_v<T, Json>) {
    return *v;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!v->is_boolean()) wrongType(key, "true or false", *v);
  } else if constexpr (std::is_integral_v<T>) {
    if (!v->is_number_integer()) wrongType(key, "an integer", *v);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v->is_number()) wrongType(key, "a number", *v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v->is_string()) wrongType(key, "a string", *v);
  }
  if constexpr (!std::is_same_v<T, Json>) return v->get<T>();
}

}  // namespace engine
