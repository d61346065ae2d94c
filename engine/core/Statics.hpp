#pragma once
// Class-wide fields by name ("LevelSelectionHandler.Level_No"), so scene
// tools and the scenario runner can read and write them. A component lists
// its class-wide fields in its own reflect() (Visitor::classField) and the
// component registry enters them here when the type is registered; a plain
// class with class-wide fields registers them through RegisterClass.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Reflect.hpp"

namespace engine {

class Statics {
 public:
  template <class T>
  static void Register(std::string name, T& field) {
    table()[std::move(name)] = std::make_unique<FieldOf<T>>(field);
  }
  static void Register(std::string name, std::unique_ptr<FieldAccess> access) {
    table()[std::move(name)] = std::move(access);
  }
  // Enters the class-wide fields that `reflect` lists with classField, as
  // "typeName.field".
  static void RegisterClass(std::string_view typeName, void (*reflect)(Visitor&));
  // The same for a component type, through a sample instance's reflect().
  static void RegisterFieldsOf(std::string_view typeName, Component& sample);
  // Null when no field has that name.
  static FieldAccess* Find(std::string_view name);
  static std::vector<std::string> Names();

 private:
  static std::map<std::string, std::unique_ptr<FieldAccess>, std::less<>>& table();
};

}  // namespace engine
