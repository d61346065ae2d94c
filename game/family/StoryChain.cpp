#include "game/family/StoryChain.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Reflect.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/MenuChoices.hpp"
#include "game/family/Game_Controller.hpp"

engine::Ref<StoryChain> StoryChain::instance;

namespace {

engine::GameObject* FindBelow(const engine::Transform& root, std::string_view name) {
  if (root.gameObject().name == name) return &root.gameObject();
  for (const engine::Transform* child : root.children())
    if (engine::GameObject* found = FindBelow(*child, name)) return found;
  return nullptr;
}

}  // namespace

void StoryChain::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("current", current_);
}

void StoryChain::Awake() {
  instance = this;
}

// A chain naming an object the scene lacks is reported and left unused: the
// level then plays without its order kept, rather than not at all.
void StoryChain::Start() {
  const int level = MenuChoices::Level_No;
  const family::LevelFacts* facts = family::FamilyLevel(level);
  if (!facts) return;
  if (Game_Controller* gc = Game_Controller::instance.get(); gc && level < gc->Levels.Length())
    level_ = gc->Levels[level];
  const std::span<const family::StoryStep> steps = facts->chain;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const family::StoryStep& step = steps[i];
    gate(step.at, i);
    for (const char* name : step.opens) gate(name, i);
    markers_.emplace_back(Find(step.doneWhen ? step.doneWhen : step.at, i));
  }
  steps_ = steps;
  seenLive_.assign(steps_.size(), false);
  advance();
}

engine::GameObject* StoryChain::Find(std::string_view name, int step) const {
  engine::GameObject* object = Resolve(name);
  if (!object)
    throw std::runtime_error("level " + std::to_string(MenuChoices::Level_No) + ", step " +
                             std::to_string(step) + ": the scene has no \"" + std::string(name) +
                             "\"");
  return object;
}

engine::GameObject* StoryChain::Resolve(std::string_view name) const {
  if (level_)
    if (engine::GameObject* found = FindBelow(level_->transform(), name)) return found;
  for (engine::GameObject* root : gameObject().scene()->roots())
    if (root)
      if (engine::GameObject* found = FindBelow(root->transform(), name)) return found;
  return nullptr;
}

void StoryChain::gate(std::string_view name, int step) {
  engine::GameObject* object = Find(name, step);
  for (const Gated& g : gated_)
    if (g.object.get() == object) return;
  gated_.push_back({engine::Ref<engine::GameObject>(object), step});
}

void StoryChain::FixedUpdate() {
  advance();
}

void StoryChain::LateUpdate() {
  advance();
}

void StoryChain::advance() {
  const int count = static_cast<int>(steps_.size());
  if (count == 0) return;  // no chain, or one that could not be set up
  while (current_ < count && happened(current_)) {
    ++current_;
    for (Gated& g : gated_)
      if (g.step == current_ && g.held && g.object) {
        g.object->SetActive(true);
        g.held = false;
      }
  }
  holdAhead();
}

// The marker must have been live while its step was due: a bay under a
// level object that is still hidden (level 5's intro) has not been parked in.
bool StoryChain::happened(int step) {
  engine::GameObject* marker = markers_[step].get();
  const bool live = marker && marker->activeInHierarchy();
  if (steps_[step].doneWhenShown) return live;
  if (live) seenLive_[step] = true;
  return !live && seenLive_[step];
}

void StoryChain::holdAhead() {
  for (Gated& g : gated_)
    if (g.step > current_ && g.object && g.object->activeSelf()) {
      g.object->SetActive(false);
      g.held = true;
    }
}
