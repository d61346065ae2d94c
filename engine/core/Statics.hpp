#pragma once
// Class-wide fields by name ("LevelSelectionHandler.Level_No"), so scene
// tools and the scenario runner can read and write them. The owner module
// registers each field once at start-up.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.hpp"

namespace engine {

class Statics {
 public:
  template <class T>
  static void Register(std::string name, T& field) {
    table()[std::move(name)] = std::make_unique<FieldOf<T>>(field);
  }
  // Null when no field has that name.
  static FieldAccess* Find(std::string_view name);
  static std::vector<std::string> Names();

 private:
  static std::map<std::string, std::unique_ptr<FieldAccess>, std::less<>>& table();
};

}  // namespace engine
