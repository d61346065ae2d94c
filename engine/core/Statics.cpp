#include "engine/core/Statics.hpp"

namespace engine {

std::map<std::string, std::unique_ptr<FieldAccess>, std::less<>>& Statics::table() {
  static std::map<std::string, std::unique_ptr<FieldAccess>, std::less<>> fields;
  return fields;
}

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
