#pragma once
// Small scene chores the props and figures share: switching the object lists
// a scene sets on them, the flash, the mother's objective line and pick-up
// button, and the blinking of a mesh.

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

namespace world {

using ObjectList = engine::List<engine::Ref<engine::GameObject>>;

// Shows (or hides) every object of a list. An empty entry is a scene fault:
// it is logged with the owner and the list's name, and the rest still switch,
// so one missing object does not leave a story step half done.
void SetAllActive(const ObjectList& objects, bool active, const engine::Component& owner,
                  std::string_view listName);

// The flash: the level controller's full-screen transition overlay, which
// hides itself.
void Flash();

// The mother's objective line.
void SetObjective(const std::string& text);

// Hides the mother's pick-up button once her hand has taken something; a
// mother without one is logged.
void HidePickItemButton();

// Turns the object's mesh renderer on or off, whichever it is not.
void ToggleMesh(engine::GameObject& object);

}  // namespace world
