#pragma once
// Component types by name: how scene files, templates and the scenario runner
// create and find components. Each module registers its types in one
// Register...Components() function that the app calls at start-up.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& instance();

  // Also enters the class-wide fields T's reflect() lists (Statics).
  template <class T>
  void add() {
    add(T::kTypeName, [] { return std::make_unique<T>(); });
    T sample;
    Statics::RegisterFieldsOf(T::kTypeName, sample);
  }
  void add(std::string name, Factory factory);
  bool contains(std::string_view name) const;
  // Null when the type is unknown.
  std::unique_ptr<Component> create(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
