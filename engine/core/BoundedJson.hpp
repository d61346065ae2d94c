#pragma once
// Parsing JSON that comes from outside the program (scene and template files,
// device profiles, scenario literals) with a limit on nesting. A value nested
// past the limit is refused while it is read: nothing that deep is ever built,
// so code that walks or copies values recursively cannot run out of stack.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Far deeper than any file the game writes (a scene object with children and
// components is a handful of levels), far shallower than the stack allows.
inline constexpr int kMaxJsonDepth = 128;

class JsonTooDeep : public std::runtime_error {
 public:
  explicit JsonTooDeep(std::string field)
      : std::runtime_error("too deeply nested (more than " + std::to_string(kMaxJsonDepth) +
                           " levels)"),
        field_(std::move(field)) {}
  // The keys leading to the value, joined with dots ("objects.components.speed"), or empty
  // when the nesting starts at the top.
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

// Throws JsonTooDeep, or nlohmann::json::exception for bad syntax and numbers out of range.
inline nlohmann::json ParseBoundedJson(std::string_view text) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<std::string> keys;  // keys[k - 1]: the member being read at nesting level k
  const auto watch = [&keys](int depth, Event event, nlohmann::json& parsed) {
    const auto level = static_cast<std::size_t>(depth);
    if (event == Event::key) {
      keys.resize(level);
      keys[level - 1] = parsed.get<std::string>();
    } else if (event == Event::object_end || event == Event::array_end) {
      if (keys.size() > level) keys.resize(level);
    } else if ((event == Event::object_start || event == Event::array_start) &&
               depth >= kMaxJsonDepth) {
      std::string field;
      for (const std::string& key : keys)  // array levels have no key
        if (!key.empty()) field += (field.empty() ? "" : ".") + key;
      throw JsonTooDeep(field);
    }
    return true;
  };
  return nlohmann::json::parse(text.begin(), text.end(), watch);
}

}  // namespace engine
