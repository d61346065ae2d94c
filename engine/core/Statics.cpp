/*
 * Keeps one program-wide map from "Type.field" to the accessor of that field, which the functions
 * here fill by passing a collector to a reflect() and entering the class-wide fields it lists.
 */
#include "engine/core/Statics.hpp"

namespace engine {

// Built on first use, so code that registers fields during static initialisation finds it ready.
std::map<std::string, std::unique_ptr<FieldAccess>, std::less<>>& Statics::table() {
  static std::map<std::string, std::unique_ptr<FieldAccess>, std::less<>> fields;
  return fields;
}

namespace {

// Enters the class-wide fields a reflect() lists; instance fields and
// operations are not its business.
class ClassFieldCollector final : public Visitor {
 public:
  explicit ClassFieldCollector(std::string_view typeName) : typeName_(typeName) {}
  void onField(std::string_view, FieldAccess&) override {}
  void onClassField(std::string_view name, std::unique_ptr<FieldAccess> access) override {
    Statics::Register(std::string(typeName_) + "." + std::string(name), std::move(access));
  }

 private:
  std::string_view typeName_;
};

}  // namespace

void Statics::RegisterClass(std::string_view typeName, void (*reflect)(Visitor&)) {
  ClassFieldCollector collector(typeName);
  reflect(collector);
}

void Statics::RegisterFieldsOf(std::string_view typeName, Component& sample) {
  ClassFieldCollector collector(typeName);
  sample.reflect(collector);
}

// The map owns the accessor: registering the same name again frees it, so a kept pointer lasts
// only until then.
FieldAccess* Statics::Find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : it->second.get();
}

std::vector<std::string> Statics::Names() {
  std::vector<std::string> out;
  for (const auto& [name, f] : table()) out.push_back(name);
  return out;
}

}  // namespace engine
