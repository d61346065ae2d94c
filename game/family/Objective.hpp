#pragma once
// The records of the objective checklist, edited in the scene.

#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Reflect.hpp"

// Only Kill has behaviour of its own: it is done when its enemies are defeated.
enum class ObjectiveTypes { Secure = 0, Kill = 1, Rescue = 2 };

struct AssociatedObject {
  bool DisableOnNext = false;  // hidden when the next objective begins
  engine::Ref<engine::GameObject> AObject;
  void reflect(engine::Visitor& v) {
    v.field("DisableOnNext", DisableOnNext);
    v.field("AObject", AObject);
  }
};

struct Objective {
  ObjectiveTypes type = ObjectiveTypes::Secure;
  // Shown when the objective begins; for Kill they are the enemies to defeat.
  engine::List<AssociatedObject> AsociatedObjects;
  void reflect(engine::Visitor& v) {
    v.field("type", type);
    v.field("AsociatedObjects", AsociatedObjects);
  }
};

// One level's objectives in the order of play.
struct Level {
  engine::List<Objective> All;
  void reflect(engine::Visitor& v) { v.field("All", All); }
};
