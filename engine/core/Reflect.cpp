/*
 * Visitors that use a component's reflect() listing to load fields, find a member, write one field
 * or list names. The walk offers the members in turn and the visitor picks by name, so results
 * gather in the visitor and are read after reflect() returns. A FieldError gains the field's name
 * on its way to the caller.
 */
#include "engine/core/Reflect.hpp"

#include <algorithm>

namespace engine {

Color Codec<Color>::parseHex(const std::string& s) {
  auto bad = [&] {
    throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
  };
  // The length is checked first, so s[0] and both digits of each pair exist when read.
  if (s.size() != 7 && s.size() != 9) bad();
  if (s[0] != '#') bad();
  // Two hex digits make one channel: "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
  auto byte = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
      const char ch = s[i];
      int d = ch >= '0' && ch <= '9'   ? ch - '0'
              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                       : -1;
      if (d < 0) bad();
      v = v * 16 + d;
    }
    return static_cast<float>(v) / 255.f;
  };
  return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
}

void JsonReader::onField(std::string_view name, FieldAccess& f) {
  const std::string key(name);
  auto it = object_.find(key);
  // A name missing from the JSON leaves the field at its present value.
  if (it == object_.end()) return;
  seen_.push_back(key);
  try {
    f.set(*it, ctx_);
  } catch (FieldError& e) {
    e.prefix(key);
    throw;
  }
}

// Call after reflect(), once seen_ is filled; matching fields have already been set, even when
// this throws.
void JsonReader::finish() const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(seen_.begin(), seen_.end(), it.key()) != seen_.end()) continue;
    FieldError e("unknown field");
    e.prefix(it.key());
    throw e;
  }
}

void MemberFinder::onField(std::string_view name, FieldAccess& f) {
  if (fieldFound_ || name != name_) return;
  fieldFound_ = true;
  // Copied out now, because Visitor::field() builds the access on its stack and it is gone after
  // this call.
  value_ = f.get(DumpContext{});
  target_ = f.target();
}

void MemberFinder::onOperation(std::string_view name, const Operation& fn) {
  if (!op_ && name == name_) op_ = fn;
}

namespace {
class FieldSetter final : public Visitor {
 public:
  FieldSetter(std::string_view name, const Json& value, LoadContext& ctx)
      : name_(name), value_(value), ctx_(ctx) {}
  void onField(std::string_view name, FieldAccess& f) override {
    if (done_ || name != name_) return;
    done_ = true;
    try {
      f.set(value_, ctx_);
    } catch (FieldError& e) {
      e.prefix(name_);
      throw;
    }
  }
  bool done() const { return done_; }

 private:
  std::string name_;
  const Json& value_;
  LoadContext& ctx_;
  bool done_ = false;
};

class NameLister final : public Visitor {
 public:
  void onField(std::string_view name, FieldAccess&) override { names.emplace_back(name); }
  void onOperation(std::string_view name, const Operation&) override {
    names.push_back(std::string(name) + "()");
  }
  std::vector<std::string> names;
};
}  // namespace

bool SetField(Component& c, std::string_view name, const Json& value, LoadContext& ctx) {
  // No match returns false; a match with an unreadable value throws instead.
  FieldSetter s(name, value, ctx);
  c.reflect(s);
  return s.done();
}

std::vector<std::string> MemberNames(Component& c) {
  NameLister l;
  c.reflect(l);
  return l.names;
}

}  // namespace engine
