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

namespace detail {

// Builds the document as nlohmann's own reader does, counting the nesting and
// the keys that lead to the value being read. (nlohmann's callback parser
// could watch the depth too, but it scans the enclosing array after every
// value it has kept, which makes a long list of objects quadratic.)
class BoundedDomReader {
 public:
  using Json = nlohmann::json;
  explicit BoundedDomReader(Json& into) : dom_(into) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) {
    return dom_.number_float(v, s);
  }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) {
    enter();
    return dom_.start_object(n);
  }
  bool key(std::string& k) {
    keys_.resize(depth_);
    keys_[depth_ - 1] = k;
    return dom_.key(k);
  }
  bool end_object() {
    leave();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    enter();
    return dom_.start_array(n);
  }
  bool end_array() {
    leave();
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    return dom_.parse_error(position, token, e);
  }

 private:
  // A container opened inside kMaxJsonDepth others is refused.
  void enter() {
    if (depth_ >= static_cast<std::size_t>(kMaxJsonDepth)) throw JsonTooDeep(field());
    ++depth_;
  }
  void leave() {
    --depth_;
    if (keys_.size() > depth_) keys_.resize(depth_);
  }
  std::string field() const {
    std::string out;
    for (const std::string& key : keys_)  // array levels have no key
      if (!key.empty()) out += (out.empty() ? "" : ".") + key;
    return out;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<std::string> keys_;  // keys_[k - 1]: the member being read at nesting level k
  std::size_t depth_ = 0;          // containers open around the value being read
};

}  // namespace detail

// Throws JsonTooDeep, or nlohmann::json::exception for bad syntax and numbers out of range.
inline nlohmann::json ParseBoundedJson(std::string_view text) {
  nlohmann::json doc;
  detail::BoundedDomReader reader(doc);
  nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  return doc;
}

}  // namespace engine
