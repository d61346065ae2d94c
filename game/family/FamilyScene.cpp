/*
 * Stateless helpers that turn a missing object or component into an exception saying what is
 * absent, and that report story progress as "story" events.
 */
#include "game/family/FamilyScene.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/EventStream.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"

namespace family {

engine::GameObject& Named(std::string_view name) {
  engine::GameObject* found = engine::GameObject::Find(name);
  if (!found) throw std::runtime_error("no active scene object \"" + std::string(name) + "\"");
  return *found;
}

void PlaceAt(engine::GameObject& object, const engine::GameObject& place) {
  object.transform().SetPositionAndRotation(place.transform().position(),
                                            place.transform().rotation());
}

// Only a missing Animator is caught here; the state name goes to Play unchecked.
void PlayState(engine::GameObject& figure, const std::string& state) {
  auto* animator = figure.GetComponent<engine::Animator>();
  if (!animator) throw std::runtime_error(figure.describe() + " has no Animator to play " + state);
  animator->Play(state);
}

void SetTextInside(engine::GameObject& holder, const std::string& text) {
  auto* label = holder.GetComponentInChildren<engine::Text>(true);
  if (!label) throw std::runtime_error(holder.describe() + " holds no Text");
  label->text = text;
}

void ShowObjective(engine::Text& label, const std::string& text) {
  // Compare before assigning: once the label holds the text the two are equal and no event would
  // go out. Showing the same objective twice in a row therefore emits one line.
  if (label.text != text) engine::EventStream::Emit("story", {{"objective", text}});
  label.text = text;
}

// Nothing is compared here, unlike in ShowObjective, so a task told twice emits two events.
void TellTaskDone(const std::string& task) {
  engine::EventStream::Emit("story", {{"task", task}});
}

}  // namespace family
