#pragma once
// Small scene chores the family-mode components share: looking up a named
// object, placing one object at another, playing an animation state, and
// showing or hiding what a field points at.

#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace family {

// The active scene object called `name`; throws naming it when there is none,
// so the caller's guard logs which object the scene lacks.
engine::GameObject& Named(std::string_view name);

// Gives `object` the world position and rotation of `place`.
void PlaceAt(engine::GameObject& object, const engine::GameObject& place);

// The figure's animation controller plays `state`.
void PlayState(engine::GameObject& figure, const std::string& state);

inline void Show(const engine::Ref<engine::GameObject>& object, bool on = true) {
  object->SetActive(on);
}
inline void Hide(const engine::Ref<engine::GameObject>& object) {
  object->SetActive(false);
}

// Sets the first text component at or below `holder` (inactive ones included).
void SetTextInside(engine::GameObject& holder, const std::string& text);

// Shows `text` on the objective label; a new objective is a line of the level's story on the
// run's transcript (event "story").
void ShowObjective(engine::Text& label, const std::string& text);

// A task of the level's story is done (its trigger's name, or what was done): a line of the
// transcript.
void TellTaskDone(const std::string& task);

}  // namespace family
